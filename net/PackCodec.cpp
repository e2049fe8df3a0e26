/*
 * Both directions go straight to MessageCodec: encoding returns either the filled bytes or the
 * error it reported, and decoding views the caller's bytes as characters without copying them.
 */
#include "net/PackCodec.h"

#include <string_view>

namespace Corvane {

CodecResult<Bytes> PackCodec::Serialize(const google::protobuf::Message& msg) {
  Bytes out;
  if (CodecStatus status = MessageCodec::Encode(msg, out); !status.ok()) {
    return CodecResult<Bytes>::Failure(std::move(status.error));
  }
  return out;
}

CodecStatus PackCodec::Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out) {
  return MessageCodec::Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), out);
}

}  // namespace Corvane
