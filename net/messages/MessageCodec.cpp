#include "net/messages/MessageCodec.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format.h>
#include <spdlog/spdlog.h>

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownFieldSet;
using google::protobuf::internal::WireFormat;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedInputStream;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;

std::vector<const FieldDescriptor*> FieldsByNumber(const Descriptor& desc) {
  std::vector<const FieldDescriptor*> fields;
  fields.reserve(static_cast<size_t>(desc.field_count()));
  for (int i = 0; i < desc.field_count(); ++i) {
    fields.push_back(desc.field(i));
  }
  // A class may declare its fields in another order than their numbers; the wire wants numbers.
  std::sort(fields.begin(), fields.end(),
            [](const auto* a, const auto* b) { return a->number() < b->number(); });
  return fields;
}

WireFormatLite::WireType WireTypeOf(const FieldDescriptor& field) {
  switch (field.type()) {
    case FieldDescriptor::TYPE_DOUBLE:
      return WireFormatLite::WIRETYPE_FIXED64;
    case FieldDescriptor::TYPE_STRING:
    case FieldDescriptor::TYPE_BYTES:
    case FieldDescriptor::TYPE_MESSAGE:
      return WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
    default:
      return WireFormatLite::WIRETYPE_VARINT;  // int32, int64, bool, enum: all the sets use
  }
}

// ---- encoding ---------------------------------------------------------------------------------

bool EncodeMessage(const Message& msg, std::string& out, std::string& error);

void WriteTag(CodedOutputStream& out, const FieldDescriptor& field) {
  out.WriteTag(WireFormatLite::MakeTag(field.number(), WireTypeOf(field)));
}

bool WriteEnum(CodedOutputStream& out, const FieldDescriptor& field, int value, std::string& error) {
  if (field.enum_type()->FindValueByNumber(value) == nullptr) {
    error = field.full_name() + ": " + std::to_string(value) + " is not a member of " +
            field.enum_type()->full_name();
    return false;
  }
  WriteTag(out, field);
  out.WriteVarint32SignExtended(value);
  return true;
}

bool WriteNested(CodedOutputStream& out, const FieldDescriptor& field, const Message& nested,
                 std::string& error) {
  std::string bytes;
  if (!EncodeMessage(nested, bytes, error)) {
    return false;
  }
  WriteTag(out, field);
  out.WriteVarint32(static_cast<uint32_t>(bytes.size()));
  out.WriteString(bytes);
  return true;
}

void WriteString(CodedOutputStream& out, const FieldDescriptor& field, const std::string& value) {
  WriteTag(out, field);
  out.WriteVarint32(static_cast<uint32_t>(value.size()));
  out.WriteString(value);
}

bool WriteRepeated(const Message& msg, const FieldDescriptor& field, CodedOutputStream& out,
                   std::string& error) {
  const Reflection& refl = *msg.GetReflection();
  const int count = refl.FieldSize(msg, &field);
  for (int i = 0; i < count; ++i) {
    switch (field.cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        WriteTag(out, field);
        out.WriteVarint32SignExtended(refl.GetRepeatedInt32(msg, &field, i));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        WriteTag(out, field);
        out.WriteVarint64(static_cast<uint64_t>(refl.GetRepeatedInt64(msg, &field, i)));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        WriteTag(out, field);
        out.WriteVarint32(refl.GetRepeatedBool(msg, &field, i) ? 1 : 0);
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        WriteTag(out, field);
        out.WriteLittleEndian64(std::bit_cast<uint64_t>(refl.GetRepeatedDouble(msg, &field, i)));
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        WriteString(out, field, refl.GetRepeatedString(msg, &field, i));
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        if (!WriteEnum(out, field, refl.GetRepeatedEnumValue(msg, &field, i), error)) {
          return false;
        }
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        if (!WriteNested(out, field, refl.GetRepeatedMessage(msg, &field, i), error)) {
          return false;
        }
        break;
      default:
        error = field.full_name() + ": field type not used by the message sets";
        return false;
    }
  }
  return true;
}

bool WriteSingular(const Message& msg, const FieldDescriptor& field, CodedOutputStream& out,
                   std::string& error) {
  const Reflection& refl = *msg.GetReflection();
  const bool has = refl.HasField(msg, &field);
  // A required number, bool or enum always holds a value (0 until set) and always travels; an
  // optional one travels only when it differs from its default.
  const bool required = field.is_required();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
      if (const int32_t value = refl.GetInt32(msg, &field);
          required || value != field.default_value_int32()) {
        WriteTag(out, field);
        out.WriteVarint32SignExtended(value);
      }
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      if (const int64_t value = refl.GetInt64(msg, &field);
          required || value != field.default_value_int64()) {
        WriteTag(out, field);
        out.WriteVarint64(static_cast<uint64_t>(value));
      }
      return true;
    case FieldDescriptor::CPPTYPE_BOOL:
      if (const bool value = refl.GetBool(msg, &field); required || value != field.default_value_bool()) {
        WriteTag(out, field);
        out.WriteVarint32(value ? 1 : 0);
      }
      return true;
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      // Compared by bits: -0.0 is not the default 0.0.
      const auto bits = std::bit_cast<uint64_t>(refl.GetDouble(msg, &field));
      if (required || bits != std::bit_cast<uint64_t>(field.default_value_double())) {
        WriteTag(out, field);
        out.WriteLittleEndian64(bits);
      }
      return true;
    }
    case FieldDescriptor::CPPTYPE_ENUM: {
      // The library reports an unset enum as its first member; unset and required, it is 0 here.
      const int defaultValue = field.default_value_enum()->number();
      const int value = (required && !has) ? 0 : refl.GetEnumValue(msg, &field);
      return (!required && value == defaultValue) || WriteEnum(out, field, value, error);
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      if (!has) {
        return true;  // a string or bytes field without a value never travels
      }
      std::string scratch;
      const std::string& value = refl.GetStringReference(msg, &field, &scratch);
      const bool isText = field.type() == FieldDescriptor::TYPE_STRING;
      if (required || !isText || value != field.default_value_string()) {
        WriteString(out, field, value);
      }
      return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return !has || WriteNested(out, field, refl.GetMessage(msg, &field), error);
    default:
      error = field.full_name() + ": field type not used by the message sets";
      return false;
  }
}

bool EncodeMessage(const Message& msg, std::string& out, std::string& error) {
  out.clear();
  {
    StringOutputStream stream(&out);
    CodedOutputStream coded(&stream);
    for (const FieldDescriptor* field : FieldsByNumber(*msg.GetDescriptor())) {
      const bool ok = field->is_repeated() ? WriteRepeated(msg, *field, coded, error)
                                           : WriteSingular(msg, *field, coded, error);
      if (!ok) {
        return false;
      }
    }
    WireFormat::SerializeUnknownFields(msg.GetReflection()->GetUnknownFields(msg), &coded);
  }  // the coded stream trims `out` to what was written when it goes
  return true;
}

// ---- decoding ---------------------------------------------------------------------------------

// What one decode may still spend on fields the reader does not know.
struct Decoding {
  CodedInputStream& in;
  std::string& error;
  int unknownLeft = MessageCodec::kMaxUnknownFields;
};

bool DecodeMessage(Decoding& d, Message& msg);

bool ReadLength(CodedInputStream& in, const FieldDescriptor& field, int& length, std::string& error) {
  uint32_t raw = 0;
  if (!in.ReadVarint32(&raw) || raw > static_cast<uint32_t>(INT_MAX)) {
    error = field.full_name() + ": bad length";
    return false;
  }
  length = static_cast<int>(raw);
  return true;
}

bool ReadNested(Decoding& d, const FieldDescriptor& field, Message& msg) {
  CodedInputStream& in = d.in;
  std::string& error = d.error;
  int length = 0;
  if (!ReadLength(in, field, length, error)) {
    return false;
  }
  // The input is one array, so the bytes left are known: a length past them is a truncated
  // message (a pushed limit past the end would only be clamped to it).
  if (length > in.BytesUntilLimit()) {
    error = field.full_name() + ": truncated message";
    return false;
  }
  if (!in.IncrementRecursionDepth()) {
    error = field.full_name() + ": messages nested too deeply";
    return false;
  }
  const Reflection& refl = *msg.GetReflection();
  // A singular message read twice merges into the first, by the proto2 rules.
  Message& nested = field.is_repeated() ? *refl.AddMessage(&msg, &field) : *refl.MutableMessage(&msg, &field);
  const auto limit = in.PushLimit(length);
  const bool ok = DecodeMessage(d, nested);
  in.PopLimit(limit);
  in.DecrementRecursionDepth();
  return ok;
}

bool ReadField(Decoding& d, const FieldDescriptor& field, Message& msg) {
  CodedInputStream& in = d.in;
  std::string& error = d.error;
  const Reflection& refl = *msg.GetReflection();
  const bool repeated = field.is_repeated();
  switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
    case FieldDescriptor::CPPTYPE_INT64:
    case FieldDescriptor::CPPTYPE_BOOL:
    case FieldDescriptor::CPPTYPE_ENUM: {
      uint64_t raw = 0;
      if (!in.ReadVarint64(&raw)) {
        error = field.full_name() + ": malformed varint";
        return false;
      }
      // int32 and enum values are the low 32 bits, whatever width the sender used.
      const auto low = static_cast<int32_t>(static_cast<uint32_t>(raw));
      switch (field.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
          repeated ? refl.AddInt32(&msg, &field, low) : refl.SetInt32(&msg, &field, low);
          return true;
        case FieldDescriptor::CPPTYPE_INT64: {
          const auto value = static_cast<int64_t>(raw);
          repeated ? refl.AddInt64(&msg, &field, value) : refl.SetInt64(&msg, &field, value);
          return true;
        }
        case FieldDescriptor::CPPTYPE_BOOL:
          repeated ? refl.AddBool(&msg, &field, raw != 0) : refl.SetBool(&msg, &field, raw != 0);
          return true;
        default:
          if (field.enum_type()->FindValueByNumber(low) == nullptr) {
            error = field.full_name() + ": " + std::to_string(low) + " is not a member of " +
                    field.enum_type()->full_name();
            return false;
          }
          repeated ? refl.AddEnumValue(&msg, &field, low) : refl.SetEnumValue(&msg, &field, low);
          return true;
      }
    }
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      uint64_t raw = 0;
      if (!in.ReadLittleEndian64(&raw)) {
        error = field.full_name() + ": truncated double";
        return false;
      }
      const auto value = std::bit_cast<double>(raw);
      repeated ? refl.AddDouble(&msg, &field, value) : refl.SetDouble(&msg, &field, value);
      return true;
    }
    case FieldDescriptor::CPPTYPE_STRING: {
      int length = 0;
      std::string value;
      if (!ReadLength(in, field, length, error)) {
        return false;
      }
      if (!in.ReadString(&value, length)) {
        error = field.full_name() + ": truncated string";
        return false;
      }
      repeated ? refl.AddString(&msg, &field, std::move(value))
               : refl.SetString(&msg, &field, std::move(value));
      return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return ReadNested(d, field, msg);
    default:
      error = field.full_name() + ": field type not used by the message sets";
      return false;
  }
}

// One field the message does not know, into `set`. It and every field inside an unknown group
// count against the decode's budget: kept without a limit, a frame packed with two-byte unknown
// fields costs 25 to 50 ns and 8 to 32 bytes of memory per input byte.
bool ReadUnknown(Decoding& d, const Descriptor& desc, std::uint32_t tag, UnknownFieldSet& set) {
  CodedInputStream& in = d.in;
  const int number = WireFormatLite::GetTagFieldNumber(tag);
  if (--d.unknownLeft < 0) {
    d.error = desc.full_name() + ": more than " + std::to_string(MessageCodec::kMaxUnknownFields) + " unknown fields";
    return false;
  }
  bool ok = false;
  if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_START_GROUP) {
    // One value, read and kept by the library (which refuses a stray end of group).
    ok = WireFormat::SkipField(&in, tag, &set);
  } else {
    // The group's fields are counted one by one, so its contents are read here.
    if (!in.IncrementRecursionDepth()) {
      d.error = desc.full_name() + ": unknown groups nested too deeply";
      return false;
    }
    UnknownFieldSet& group = *set.AddGroup(number);
    for (;;) {
      const std::uint32_t inner = in.ReadTag();
      if (inner == WireFormatLite::MakeTag(number, WireFormatLite::WIRETYPE_END_GROUP)) {
        ok = true;
        break;
      }
      // The end of the input, a field number 0 or a stray end inside the group.
      if (WireFormatLite::GetTagFieldNumber(inner) == 0 || !ReadUnknown(d, desc, inner, group)) {
        break;
      }
    }
    in.DecrementRecursionDepth();
  }
  if (!ok && d.error.empty()) {
    d.error = desc.full_name() + ": malformed unknown field " + std::to_string(number);
  }
  return ok;
}

void LogMissingRequired(const Message& msg) {
  const Descriptor& desc = *msg.GetDescriptor();
  const Reflection& refl = *msg.GetReflection();
  for (int i = 0; i < desc.field_count(); ++i) {
    const FieldDescriptor& field = *desc.field(i);
    if (field.is_required() && !refl.HasField(msg, &field)) {
      spdlog::warn("{}: required field {} missing; keeping its default", desc.full_name(), field.name());
    }
  }
}

bool DecodeMessage(Decoding& d, Message& msg) {
  CodedInputStream& in = d.in;
  std::string& error = d.error;
  const Descriptor& desc = *msg.GetDescriptor();
  const Reflection& refl = *msg.GetReflection();
  while (true) {
    const uint32_t tag = in.ReadTag();
    if (tag == 0) {
      break;
    }
    const int number = WireFormatLite::GetTagFieldNumber(tag);
    if (number == 0) {
      error = desc.full_name() + ": field number 0";
      return false;
    }
    const FieldDescriptor* field = desc.FindFieldByNumber(number);
    if (field == nullptr) {
      // Kept with the message and written back after the known fields.
      if (!ReadUnknown(d, desc, tag, *refl.MutableUnknownFields(&msg))) {
        return false;
      }
      continue;
    }
    if (WireFormatLite::GetTagWireType(tag) != WireTypeOf(*field)) {
      error = field->full_name() + ": wire type " + std::to_string(WireFormatLite::GetTagWireType(tag)) +
              " does not fit the field";
      return false;
    }
    if (!ReadField(d, *field, msg)) {
      return false;
    }
  }
  // A zero tag read from the bytes themselves (not the end of the input) is malformed.
  if (!in.ConsumedEntireMessage()) {
    error = desc.full_name() + ": malformed tag";
    return false;
  }
  LogMissingRequired(msg);
  return true;
}

}  // namespace

CodecStatus MessageCodec::Encode(const Message& msg, std::string& out) {
  CodecStatus status;
  if (!EncodeMessage(msg, out, status.error)) {
    out.clear();
  }
  return status;
}

CodecStatus MessageCodec::Decode(std::string_view bytes, Message& msg) {
  CodecStatus status;
  if (bytes.size() > static_cast<size_t>(INT_MAX)) {
    status.error = msg.GetDescriptor()->full_name() + ": input too large";
    return status;
  }
  std::unique_ptr<Message> fresh(msg.New());
  CodedInputStream in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
  Decoding decoding{in, status.error};
  if (DecodeMessage(decoding, *fresh)) {
    msg.GetReflection()->Swap(&msg, fresh.get());
  }
  return status;
}

}  // namespace Corvane
