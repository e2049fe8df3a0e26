#pragma once
// Support for tests and fuzz seeds: messages by name or descriptor, from text form, filled with
// values, and hex bytes.
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

namespace Corvane::testing {

// A new, empty message of the generated class; asserts that the class exists.
[[nodiscard]] std::unique_ptr<google::protobuf::Message> NewMessage(const google::protobuf::Descriptor& desc);
[[nodiscard]] std::unique_ptr<google::protobuf::Message> NewMessage(std::string_view fullName);

// A message from its text form; required fields may stay unset.
[[nodiscard]] std::unique_ptr<google::protobuf::Message> FromText(std::string_view fullName,
                                                                  std::string_view text);

// Sets every singular field (numbers negative or large, so every varint width shows up), gives every
// repeated field two entries and fills nested messages the same way. `seed` varies the values.
void FillEveryField(google::protobuf::Message& msg, int seed);

// "08 96 01" <-> the bytes 0x08 0x96 0x01.
[[nodiscard]] std::string Bytes(std::string_view hex);
[[nodiscard]] std::string Hex(std::string_view bytes);

}  // namespace Corvane::testing
