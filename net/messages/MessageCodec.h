#pragma once
// The wire codec of every lobby and battle message and envelope, on the library's generated parse
// and serialise, with the messages' own rules applied around them.
//
// Where the rules differ from the library's own serialise / parse:
// - encode: a required number, bool or enum is always written (0 / false when never set); an
//   optional field is left out while it holds its default (an optional bytes or message field is
//   written whenever it holds a value); fields go out in ascending number, the unknown fields kept
//   from a decode after them; an enum holding a number outside its enumeration fails the encode (a
//   required enum never set holds 0, which no enumeration has).
// - decode: a missing required field is accepted (logged, the field keeps its default); an enum
//   number outside the field's enumeration, a wire type that does not fit the field, and truncated
//   or malformed bytes fail the whole decode; unknown field numbers are kept with the message, up
//   to kMaxUnknownFields in one decode (nested messages and unknown groups included): more fail it.
//   Tags and lengths are read as the library reads them, in at most five bytes.
//
// How: a decode checks the bytes against the type's WirePlan (WireCheck) and then lets the
// library parse them into the message in place; an encode lets the library serialise a message
// whose required fields are all set and checks the bytes it wrote, and writes through reflection
// (ReflectionEncoder) only when they are not the rules' bytes.
//
// Stateless; safe from any thread on distinct messages.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
  [[nodiscard]] static CodecStatus Encode(const google::protobuf::Message& msg, std::vector<std::uint8_t>& out);

  // Decodes the whole of `bytes` as one message of `msg`'s type (no length prefix) and replaces
  // `msg` with it, reusing what it holds. On failure `msg` is unchanged and no part of the input is
  // kept (but for a text of a proto3 type that is not UTF-8, which only the library's parse
  // refuses: `msg` is then cleared).
  [[nodiscard]] static CodecStatus Decode(std::string_view bytes, google::protobuf::Message& msg);

  // As Decode, into a message of the generated class T made for this decode, which the caller
  // drops when the decode fails (its content is then unspecified). A short input of a type the
  // library parses by the rules goes straight to the library's parse; only when that fails or
  // leaves unknown fields is the input checked and parsed again as Decode does.
  template <class T>
  [[nodiscard]] static CodecStatus DecodeNew(std::string_view bytes, T& msg) {
    if (!LibraryParsed(bytes, msg) || !msg.unknown_fields().empty()) {
      return Decode(bytes, msg);
    }
    if (!msg.IsInitialized()) {
      LogMissingRequired(msg);
    }
    return {};
  }

 private:
  // Whether bytes are short enough to hold no more than kMaxUnknownFields fields, msg's type is
  // one the library parses by the rules, and the library parsed them into msg.
  [[nodiscard]] static bool LibraryParsed(std::string_view bytes, google::protobuf::Message& msg);
  static void LogMissingRequired(const google::protobuf::Message& msg);
};

}  // namespace Corvane
