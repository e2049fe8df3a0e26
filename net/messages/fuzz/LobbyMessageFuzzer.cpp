// The lobby message set: the first byte picks a message of Msg (in the order of its schema, records
// included, as they arrive inside the others) and the rest is decoded as that message; whatever
// decodes must survive the round trip (RoundTrip.h). Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <google/protobuf/message.h>

#include "net/messages/fuzz/RoundTrip.h"
#include "net/messages/proto/Msg.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto* file = Msg::C2S_LOGIN::descriptor()->file();
  if (size < 1 || data[0] >= file->message_type_count()) return 0;
  const auto& prototype =
      *google::protobuf::MessageFactory::generated_factory()->GetPrototype(file->message_type(data[0]));
  Corvane::fuzz::CheckRoundTrip(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1),
                                prototype);
  return 0;
}
