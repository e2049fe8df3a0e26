/*
 * Fills a message through reflection, without knowing its fields in advance. FillEveryField walks
 * the descriptor and hands each field to FillField, which derives a value from the field number
 * and the seed, sets or appends it, and calls back into FillEveryField for nested messages.
 * Nothing limits that recursion, so a type that contains itself, directly or through others, must
 * not be passed in.
 */
#include "net/messages/tests/MessageFiller.h"

#include <string>

#include <google/protobuf/descriptor.h>

namespace Corvane::testing {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void FillField(Message& msg, const FieldDescriptor& field, int seed) {
  const auto& refl = *msg.GetReflection();
  const bool repeated = field.is_repeated();
  // Field 1 with seed 0 gives 37, which is odd, so its int32 is -37.
  const int n = field.number() * 37 + seed;
  // Odd numbers go negative: a negative int32 is the ten-byte varint case.
  const int32_t i32 = (n % 2 == 1) ? -n : n;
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
      // The length is passed because the first byte is 0, where a plain C string would end.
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
      // The odd step of 7 flips the parity of n, so one int32 entry is negative and the other
      // positive, as -37 and 44.
      FillField(msg, field, seed + 7);
    }
  }
}

}  // namespace Corvane::testing
