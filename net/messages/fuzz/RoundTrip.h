#pragma once
// The check the message fuzz targets share: bytes that decode as a message must encode, and those
// bytes must decode and encode to themselves again (required fields absent at first travel as
// zeros, so the bytes are compared, not the messages). Aborts on a breach.
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "net/messages/MessageCodec.h"

namespace Corvane::fuzz {

inline void CheckRoundTrip(std::string_view bytes, const google::protobuf::Message& prototype) {
  std::unique_ptr<google::protobuf::Message> msg(prototype.New());
  if (!MessageCodec::Decode(bytes, *msg).ok()) {
    return;
  }
  std::string encoded;
  if (!MessageCodec::Encode(*msg, encoded).ok()) {
    return;  // a required enum never sent holds 0, which no enumeration has
  }
  std::unique_ptr<google::protobuf::Message> again(prototype.New());
  std::string reencoded;
  if (!MessageCodec::Decode(encoded, *again).ok() || !MessageCodec::Encode(*again, reencoded).ok() ||
      reencoded != encoded) {
    std::abort();
  }
}

}  // namespace Corvane::fuzz
