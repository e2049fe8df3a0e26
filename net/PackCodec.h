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
  // The message's bytes: required numbers always, optional fields only when not at their default.
  // Empty (and logged) when an enum holds a number outside its enumeration.
  [[nodiscard]] static Bytes Serialize(const google::protobuf::Message& msg);

  // Decodes the whole of bytes as one message into out, replacing it. A missing required field
  // is accepted and keeps its default; fields out's type does not know are kept. False (and logged)
  // when the bytes are not a valid message of that type; out is then unchanged.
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
