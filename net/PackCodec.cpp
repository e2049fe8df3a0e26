#include "net/PackCodec.h"

#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "net/messages/MessageCodec.h"

namespace Corvane {

// The message sets' own wire rules (required numbers always written, defaults left out, unknown
// enum numbers and wire types refused) rather than the library's serialise / parse.
Bytes PackCodec::Serialize(const google::protobuf::Message& msg) {
  std::string out;
  if (const CodecStatus status = MessageCodec::Encode(msg, out); !status.ok()) {
    spdlog::error("PackCodec: cannot encode: {}", status.error);
    return {};
  }
  return Bytes(out.begin(), out.end());
}

bool PackCodec::Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out) {
  const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (const CodecStatus status = MessageCodec::Decode(view, out); !status.ok()) {
    spdlog::error("PackCodec: cannot decode: {}", status.error);
    return false;
  }
  return true;
}

}  // namespace Corvane
