#pragma once
// The one front through which the client encodes and decodes protocol messages (envelopes and inner
// messages). Stateless; thread-safe. Failures are returned with their reason, never logged here:
// the caller knows what the bytes were for and logs that.
#include <cstdint>
#include <span>
#include <string_view>

#include <google/protobuf/message.h>

#include "net/Bytes.h"
#include "net/CodecResult.h"
#include "net/messages/MessageCodec.h"

namespace Corvane {

class PackCodec {
 public:
  // The message's bytes: required numbers always, optional fields only when not at their default;
  // zero bytes for a message with nothing to write. Fails when an enum holds a number outside its
  // enumeration.
  [[nodiscard]] static CodecResult<Bytes> Serialize(const google::protobuf::Message& msg);

  // Decodes the whole of bytes as one message into out, replacing it. A missing required field
  // is accepted and keeps its default; fields out's type does not know are kept (up to
  // MessageCodec::kMaxUnknownFields). Fails when the bytes are not a valid message of that type;
  // out is then unchanged.
  [[nodiscard]] static CodecStatus Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out);

  // As above, into a new T.
  template <class T>
  [[nodiscard]] static CodecResult<T> Deserialize(std::span<const std::uint8_t> bytes) {
    CodecResult<T> result(std::in_place);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (CodecStatus status = MessageCodec::DecodeNew(view, *result); !status.ok()) {
      result = CodecResult<T>::Failure(std::move(status.error));
    }
    return result;
  }
};

}  // namespace Corvane
