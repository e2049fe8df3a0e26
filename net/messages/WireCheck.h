#pragma once
// One walk over encoded bytes that tells whether the library's parse and serialise keep the wire
// rules for them, so that the codec can run on the library's generated code:
// - received bytes are checked before the library parses them: every tag, varint, length and
//   unknown field well-formed, each known field's wire type its own, every enum number a member,
//   nested messages and unknown groups no deeper than the library parses, and at most
//   MessageCodec::kMaxUnknownFields unknown fields in all. Bytes that pass are parsed by the
//   library without failing, to what the rules make of them.
// - bytes the library wrote for a message are checked for what the rules write otherwise: an
//   optional field at its default (left out by the rules), an enum number outside its
//   enumeration (a failed encode), or a type the rules write in their own way.
// Neither allocates unless it fails.
#include <string>
#include <string_view>

#include "net/messages/WirePlan.h"

namespace Corvane {

class WireCheck {
 public:
  // True when the library may parse `bytes` as plan's type; else false and `error` says why.
  [[nodiscard]] static bool Received(const WirePlan& plan, std::string_view bytes, std::string& error);

  // True when `bytes`, written by the library's serialise of a message of plan's type with every
  // required field set, are the bytes the rules write.
  [[nodiscard]] static bool WrittenByRules(const WirePlan& plan, std::string_view bytes);
};

}  // namespace Corvane
