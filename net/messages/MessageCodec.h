#pragma once
// The wire codec of every lobby and battle message and envelope: one encoder and one decoder over
// the messages' descriptors and reflection, on the library's coded streams.
//
// Where it differs from the library's own serialise / parse:
// - encode: a required number, bool or enum is always written (0 / false when never set); an
//   optional field is left out while it holds its default (an optional bytes or message field is
//   written whenever it holds a value); fields go out in ascending number, the unknown fields kept
//   from a decode after them; an enum holding a number outside its enumeration fails the encode (a
//   required enum never set holds 0, which no enumeration has).
// - decode: a missing required field is accepted (logged, the field keeps its default); an enum
//   number outside the field's enumeration, a wire type that does not fit the field, and truncated
//   or malformed bytes fail the whole decode; unknown field numbers are kept with the message, up
//   to kMaxUnknownFields in one decode (nested messages and unknown groups included): more fail it.
//
// Stateless; safe from any thread on distinct messages.
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

namespace Corvane {

// Result of an encode or decode: empty `error` means success.
struct CodecStatus {
  std::string error;

  [[nodiscard]] bool ok() const noexcept { return error.empty(); }
};

class MessageCodec {
 public:
  // Unknown fields one decode keeps at the most. A peer adding a few fields stays far below it;
  // without it, a 4 MiB frame packed with them took 100 to 200 ms and 30 to 130 MB to keep.
  static constexpr int kMaxUnknownFields = 1024;

  // Replaces `out` with the bytes of `msg`; on failure `out` is left empty.
  [[nodiscard]] static CodecStatus Encode(const google::protobuf::Message& msg, std::string& out);

  // Decodes the whole of `bytes` as one message of `msg`'s type (no length prefix) and replaces
  // `msg` with it. On failure `msg` is unchanged and no part of the input is kept.
  [[nodiscard]] static CodecStatus Decode(std::string_view bytes, google::protobuf::Message& msg);
};

}  // namespace Corvane
