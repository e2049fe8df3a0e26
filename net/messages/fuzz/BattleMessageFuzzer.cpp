// Decodes arbitrary bytes as every battle message; whatever decodes must survive the round trip
// (RoundTrip.h). Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/messages/fuzz/RoundTrip.h"
#include "net/messages/proto/BattleMsg.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto* file = BattleMsg::BC2S_JOINROOM::descriptor()->file();
  for (int i = 0; i < file->message_type_count(); ++i) {
    Corvane::fuzz::CheckRoundTrip(
        bytes, *google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(i)));
  }
  return 0;
}
