#include "net/PackCodec.h"

#include <limits>

namespace Corvane {

Bytes PackCodec::Serialize(const google::protobuf::Message& msg) {
  Bytes bytes(msg.ByteSizeLong());
  // Partial: a required field left unset is simply not written rather than failing the encode.
  msg.SerializePartialToArray(bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
}

bool PackCodec::Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out) {
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    return false;
  }
  // Partial: a missing required field is accepted (it keeps its default).
  return out.ParsePartialFromArray(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace Corvane
