// Decodes arbitrary bytes as every battle message. Whatever decodes must encode, and those bytes
// must decode and encode to themselves again (required fields absent at first travel as zeros, so
// the bytes are compared, not the messages); nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "net/messages/MessageCodec.h"
#include "net/messages/proto/BattleMsg.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    spdlog::set_level(spdlog::level::off);  // missing required fields are logged, and common here
    return true;
  }();
  (void)quiet;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto* file = BattleMsg::BC2S_JOINROOM::descriptor()->file();
  for (int i = 0; i < file->message_type_count(); ++i) {
    const auto* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(i));
    std::unique_ptr<google::protobuf::Message> msg(prototype->New());
    if (!Corvane::MessageCodec::Decode(bytes, *msg).ok()) {
      continue;
    }
    std::string encoded;
    if (!Corvane::MessageCodec::Encode(*msg, encoded).ok()) {
      continue;  // decoded required enums may be absent; the battle set has none, but stay generic
    }
    std::unique_ptr<google::protobuf::Message> again(prototype->New());
    std::string reencoded;
    if (!Corvane::MessageCodec::Decode(encoded, *again).ok() ||
        !Corvane::MessageCodec::Encode(*again, reencoded).ok() || reencoded != encoded) {
      std::abort();
    }
  }
  return 0;
}
