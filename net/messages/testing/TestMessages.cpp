/*
 * Builds messages for tests by name, from text or with their fields filled, and converts bytes to
 * and from hex. FillEveryField and FillField call each other to descend into nested messages.
 * Values derive from the field number and a seed, so the same call gives the same message each
 * time.
 */
#include "net/messages/testing/TestMessages.h"

#include <cassert>
#include <cstdio>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/text_format.h>

namespace Corvane::testing {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillField(Message& msg, const FieldDescriptor& field, int seed) {
  const auto& refl = *msg.GetReflection();
  const bool repeated = field.is_repeated();
  // Field 1 with seed 1 gives 38 and stays positive as an int32; field 2 gives 75 and becomes -75.
  const int n = field.number() * 37 + seed;
  // Odd numbers go negative: a negative int32 is the ten-byte varint case.
  const int32_t i32 = (n % 2 == 1) ? -n : n;
  // Bit 40 and above are in use, so a value cut to 32 bits would be noticed.
  const int64_t i64 = (int64_t{1} << 40) * n + 3;
  std::string text = std::to_string(n);
  text += "\xe7\x90\x83";  // one CJK character
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      repeated ? refl.AddInt32(&msg, &field, i32) : refl.SetInt32(&msg, &field, i32);
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      repeated ? refl.AddInt64(&msg, &field, i64) : refl.SetInt64(&msg, &field, i64);
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      repeated ? refl.AddBool(&msg, &field, true) : refl.SetBool(&msg, &field, true);
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      repeated ? refl.AddDouble(&msg, &field, n + 0.25) : refl.SetDouble(&msg, &field, n + 0.25);
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      // The explicit length 2 is needed because the literal starts with a zero byte, which would
      // otherwise end it.
      const std::string value =
          field.type() == FieldDescriptor::TYPE_BYTES ? std::string("\x00\xff", 2) + text : text;
      repeated ? refl.AddString(&msg, &field, value) : refl.SetString(&msg, &field, value);
      break;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      // The last member: never the default of an optional enum, which is its first.
      const auto* e = field.enum_type();
      const auto* value = e->value(e->value_count() - 1);
      repeated ? refl.AddEnum(&msg, &field, value) : refl.SetEnum(&msg, &field, value);
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      // The raised seed makes a nested field differ from the outer field of the same number. The
      // descent ends only at types without message fields, so a type must not contain itself.
      FillEveryField(repeated ? *refl.AddMessage(&msg, &field) : *refl.MutableMessage(&msg, &field),
                     seed + 1);
      break;
    default:
      break;  // no other kind appears in the message sets
  }
}

}  // namespace

void FillEveryField(Message& msg, int seed) {
  const auto& desc = *msg.GetDescriptor();
  for (int i = 0; i < desc.field_count(); ++i) {
    const auto& field = *desc.field(i);
    FillField(msg, field, seed);
    if (field.is_repeated()) {
      // The second element makes order visible. Adding 7 flips odd and even, so one of the two
      // int32 elements is negative: field 2 with seed 1 gives -75, then 82.
      FillField(msg, field, seed + 7);
    }
  }
}

std::unique_ptr<Message> NewMessage(const google::protobuf::Descriptor& desc) {
  const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&desc);
  assert(prototype != nullptr);
  return std::unique_ptr<Message>(prototype->New());
}

// Takes the full name without a leading dot, and the type must be linked into the program.
std::unique_ptr<Message> NewMessage(std::string_view fullName) {
  const auto* desc =
      google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(fullName));
  assert(desc != nullptr);
  return NewMessage(*desc);
}

std::unique_ptr<Message> FromText(std::string_view fullName, std::string_view text) {
  auto msg = NewMessage(fullName);
  google::protobuf::TextFormat::Parser parser;
  // Lets a test leave out required fields, which the parser would otherwise refuse.
  parser.AllowPartialMessage(true);
  // With NDEBUG the assert disappears and `parsed` would be an unused variable.
  [[maybe_unused]] const bool parsed = parser.ParseFromString(std::string(text), msg.get());
  assert(parsed);
  return msg;
}

// Spaces may separate bytes but not split a pair: "08 0C" gives two bytes. A pair that does not
// start with a hex digit makes stoi throw.
std::string Bytes(std::string_view hex) {
  std::string out;
  for (size_t i = 0; i < hex.size();) {
    if (hex[i] == ' ') {
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    i += 2;
  }
  return out;
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    // Room for a space, two digits and the terminator. The cast to unsigned char keeps FF from
    // being widened to a negative int and printed with eight digits.
    char digits[4];
    std::snprintf(digits, sizeof digits, out.empty() ? "%02X" : " %02X", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

}  // namespace Corvane::testing
