#pragma once
// The wire rules' encoder, field by field through reflection. The codec writes with the library's
// serialise wherever that gives the rules' bytes, and with this where it does not: a required
// field never set, an optional one set to its default, an enum number outside its enumeration.
#include <string>

#include <google/protobuf/message.h>

#include "net/messages/WirePlan.h"

namespace Corvane {

class ReflectionEncoder {
 public:
  // Replaces `out` with the bytes of msg (of plan's type). False when msg cannot be written, with
  // the reason in `error`; `out` then holds an unfinished part.
  [[nodiscard]] static bool Encode(const WirePlan& plan, const google::protobuf::Message& msg, std::string& out,
                                   std::string& error);
};

}  // namespace Corvane
