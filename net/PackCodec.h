#pragma once
// The one front through which the client encodes and decodes protocol messages (envelopes and inner
// messages). Stateless; thread-safe.
#include <cstdint>
#include <optional>
#include <span>

#include <google/protobuf/message.h>

#include "net/Bytes.h"

namespace Corvane {

class PackCodec {
 public:
  // The message's bytes; fields that were never set are not written.
  [[nodiscard]] static Bytes Serialize(const google::protobuf::Message& msg);

  // Decodes the whole of bytes as one message into out, clearing it first. A missing required field
  // is accepted and keeps its default; fields out's type does not know are kept. False when the bytes
  // are not a valid message of that type (out is then unspecified).
  [[nodiscard]] static bool Deserialize(std::span<const std::uint8_t> bytes, google::protobuf::Message& out);

  template <class T>
  [[nodiscard]] static std::optional<T> Deserialize(std::span<const std::uint8_t> bytes) {
    T msg;
    if (!Deserialize(bytes, msg)) {
      return std::nullopt;
    }
    return msg;
  }
};

}  // namespace Corvane
