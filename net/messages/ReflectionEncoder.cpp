/*
 * Writes a message through protobuf reflection, taking the fields in the order of its WirePlan and
 * leaving out what the plan omits at its default. Encode puts a coded stream over the output
 * string and hands it to a Writer, whose Message sends each field to Repeated or Singular. A
 * nested message goes back through Encode with its own plan and a string of its own. The first
 * failure fills the error string that all levels share and ends each level in turn.
 */
#include "net/messages/ReflectionEncoder.h"

#include <bit>
#include <cstdint>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format.h>

namespace Corvane {
namespace {

using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::internal::WireFormat;
using google::protobuf::internal::WireFormatLite;
using google::protobuf::io::CodedOutputStream;
using google::protobuf::io::StringOutputStream;
using Field = WirePlan::Field;
using Kind = WirePlan::Kind;

class Writer {
 public:
  Writer(CodedOutputStream& out, std::string& error) : out_(out), error_(error) {}

  bool Message(const WirePlan& plan, const google::protobuf::Message& msg) {
    for (const Field& field : plan.fields()) {
      if (!(field.repeated ? Repeated(field, msg) : Singular(field, msg))) {
        return false;
      }
    }
    // Reached only once every known field is written. Nested messages pass here too, so their
    // unknown fields stay inside their own bytes.
    WireFormat::SerializeUnknownFields(msg.GetReflection()->GetUnknownFields(msg), &out_);
    return true;
  }

 private:
  void Tag(const Field& field) {
    out_.WriteTag(WireFormatLite::MakeTag(field.descriptor->number(),
                                          static_cast<WireFormatLite::WireType>(field.wireType)));
  }

  void Varint(const Field& field, std::uint64_t bits) {
    Tag(field);
    out_.WriteVarint64(bits);
  }

  void Double(const Field& field, std::uint64_t bits) {
    Tag(field);
    out_.WriteLittleEndian64(bits);
  }

  void String(const Field& field, const std::string& value) {
    Tag(field);
    out_.WriteVarint32(static_cast<std::uint32_t>(value.size()));
    out_.WriteString(value);
  }

  bool Enum(const Field& field, std::int32_t value) {
    if (!field.IsMember(value)) {
      error_ = field.descriptor->full_name() + ": " + std::to_string(value) + " is not a member of " +
               field.descriptor->enum_type()->full_name();
      return false;
    }
    Varint(field, static_cast<std::uint64_t>(std::int64_t{value}));
    return true;
  }

  // The length goes before the content and is unknown until the content is written, hence the
  // separate string. In field 2, a nested body of 08 96 01 goes out as 12 03 08 96 01.
  bool Nested(const Field& field, const google::protobuf::Message& nested) {
    std::string bytes;
    if (!ReflectionEncoder::Encode(*field.nested, nested, bytes, error_)) {
      return false;
    }
    String(field, bytes);
    return true;
  }

  // Singular comes here even when the field is unset, so a plan with such a field fails every
  // encode; Repeated comes here only when there is at least one element.
  bool Unsupported(const Field& field) {
    error_ = field.descriptor->full_name() + ": field type not used by the message sets";
    return false;
  }

  // Each element carries its own tag, so numbers go out unpacked: 1 and 2 in an int32 field 4
  // become 20 01 20 02. Elements equal to a default are written as well, since dropping them would
  // change the count. An empty list writes nothing.
  bool Repeated(const Field& field, const google::protobuf::Message& msg) {
    const Reflection& refl = *msg.GetReflection();
    const auto* fd = field.descriptor;
    const int count = refl.FieldSize(msg, fd);
    for (int i = 0; i < count; ++i) {
      switch (field.kind) {
        case Kind::kInt32:
          // Widened through int64 so that the sign is extended: protobuf sends a negative int32 as
          // a ten-byte varint.
          Varint(field, static_cast<std::uint64_t>(std::int64_t{refl.GetRepeatedInt32(msg, fd, i)}));
          break;
        case Kind::kInt64:
          Varint(field, static_cast<std::uint64_t>(refl.GetRepeatedInt64(msg, fd, i)));
          break;
        case Kind::kBool:
          Varint(field, refl.GetRepeatedBool(msg, fd, i) ? 1 : 0);
          break;
        case Kind::kDouble:
          Double(field, std::bit_cast<std::uint64_t>(refl.GetRepeatedDouble(msg, fd, i)));
          break;
        case Kind::kText:
        case Kind::kBytes:
          String(field, refl.GetRepeatedString(msg, fd, i));
          break;
        case Kind::kEnum:
          if (!Enum(field, refl.GetRepeatedEnumValue(msg, fd, i))) {
            return false;
          }
          break;
        case Kind::kMessage:
          if (!Nested(field, refl.GetRepeatedMessage(msg, fd, i))) {
            return false;
          }
          break;
        default:
          return Unsupported(field);
      }
    }
    return true;
  }

  bool Singular(const Field& field, const google::protobuf::Message& msg) {
    const Reflection& refl = *msg.GetReflection();
    const auto* fd = field.descriptor;
    const bool has = refl.HasField(msg, fd);
    // A required number, bool or enum always holds a value (0 until set) and always travels; an
    // optional one travels only when it differs from its default.
    const auto differs = [&](std::uint64_t bits) { return !field.omittedAtDefault || bits != field.defaultBits; };
    // The number, bool and enum cases bring the value to 64 bits before comparing, so defaultBits
    // must have the same form: an int32 default of -1 is all ones, not 0xFFFFFFFF.
    switch (field.kind) {
      case Kind::kInt32:
        if (const auto bits = static_cast<std::uint64_t>(std::int64_t{refl.GetInt32(msg, fd)}); differs(bits)) {
          Varint(field, bits);
        }
        return true;
      case Kind::kInt64:
        if (const auto bits = static_cast<std::uint64_t>(refl.GetInt64(msg, fd)); differs(bits)) {
          Varint(field, bits);
        }
        return true;
      case Kind::kBool:
        if (const std::uint64_t bits = refl.GetBool(msg, fd) ? 1 : 0; differs(bits)) {
          Varint(field, bits);
        }
        return true;
      case Kind::kDouble:
        // Compared by bits: -0.0 is not the default 0.0.
        if (const auto bits = std::bit_cast<std::uint64_t>(refl.GetDouble(msg, fd)); differs(bits)) {
          Double(field, bits);
        }
        return true;
      case Kind::kEnum: {
        // The library reports an unset enum as its first member; unset and required, it is 0 here.
        const std::int32_t value = (field.required && !has) ? 0 : refl.GetEnumValue(msg, fd);
        // A value omitted as the default skips the membership check. Any other goes through Enum,
        // so the 0 of a required enum never set fails the encode unless the enumeration has a 0.
        return !differs(static_cast<std::uint64_t>(std::int64_t{value})) || Enum(field, value);
      }
      case Kind::kText:
      case Kind::kBytes: {
        if (!has) {
          return true;  // a string or bytes field without a value never travels
        }
        // GetStringReference may place the text here and return a reference to it, so scratch must
        // live as long as value.
        std::string scratch;
        const std::string& value = refl.GetStringReference(msg, fd, &scratch);
        // The flag is tested first, so defaultText is read only for fields omitted at their
        // default.
        if (!field.omittedAtDefault || value != *field.defaultText) {
          String(field, value);
        }
        return true;
      }
      case Kind::kMessage:
        // A nested message that is present but empty still goes out, as a tag and length 0, so the
        // reader sees that it was set.
        return !has || Nested(field, refl.GetMessage(msg, fd));
      default:
        return Unsupported(field);
    }
  }

  CodedOutputStream& out_;
  std::string& error_;
};

}  // namespace

// On failure `out` keeps the bytes written before the failing field, and the caller must discard
// them. On success `error` is not touched, so a caller that tests it for emptiness must pass it in
// empty.
bool ReflectionEncoder::Encode(const WirePlan& plan, const Message& msg, std::string& out, std::string& error) {
  out.clear();
  StringOutputStream stream(&out);
  CodedOutputStream coded(&stream);
  const bool ok = Writer(coded, error).Message(plan, msg);
  coded.Trim();  // `out` to what was written
  return ok;
}

}  // namespace Corvane
