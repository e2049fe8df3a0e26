#include "net/PackCodec.h"

#include <string>
#include <string_view>

namespace Corvane {

// The message sets' own wire rules (required numbers always written, defaults left out, unknown
// enum numbers and wire types refused) rather than the library's serialise / parse.
CodecResult<Bytes> PackCodec::Serialize(const google::protobuf::Message& msg) {
  std::string out;
  if (CodecStatus status = MessageCodec::Encode(msg, out); !status.ok()) {
    return CodecResult<Bytes>::Failure(std::move(status.error));
  }
  return Bytes(out.begin(), out.end());
}

CodecStatus PackCodec::Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out) {
  return MessageCodec::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out);
}

}  // namespace Corvane
