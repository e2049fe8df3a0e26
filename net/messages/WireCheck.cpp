#include "net/messages/WireCheck.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include "net/messages/MessageCodec.h"

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormatLite;
using Kind = WirePlan::Kind;

// The bytes left of one message. Reads take the limits of the library's parser, which reads tags
// and lengths in at most five bytes.
struct Cursor {
  const std::uint8_t* p;
  const std::uint8_t* end;

  [[nodiscard]] std::size_t Left() const noexcept { return static_cast<std::size_t>(end - p); }

  // The size of the varint here, 0 when it is cut short or longer than `maxBytes`.
  [[nodiscard]] std::size_t VarintSize(std::size_t maxBytes) const noexcept {
    const std::size_t left = Left();
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight bytes at once: the first without its high bit ends the varint.
      if (left >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if (const std::uint64_t ends = ~word & 0x8080808080808080u; ends != 0) {
          const auto size = static_cast<std::size_t>(std::countr_zero(ends) / 8 + 1);
          return size <= maxBytes ? size : 0;
        }
        i = 8;
      }
    }
    for (; i < maxBytes && i < left; ++i) {
      if (p[i] < 0x80) {
        return i + 1;
      }
    }
    return 0;
  }

  bool SkipVarint(std::size_t maxBytes) noexcept {
    const std::size_t size = VarintSize(maxBytes);
    p += size;
    return size != 0;
  }

  // Bits past 64 are dropped, as the library drops them.
  bool ReadVarint(std::uint64_t& value, std::size_t maxBytes) noexcept {
    if (p < end && *p < 0x80) {
      value = *p++;
      return true;
    }
    const std::size_t size = VarintSize(maxBytes);
    value = 0;
    for (std::size_t i = 0; i < size; ++i) {
      value |= std::uint64_t{p[i] & 0x7Fu} << (7 * i);
    }
    p += size;
    return size != 0;
  }

  bool ReadTag(std::uint32_t& tag) noexcept {
    std::uint64_t raw = 0;
    const bool ok = ReadVarint(raw, 5);
    tag = static_cast<std::uint32_t>(raw);
    return ok;
  }

  // No more than INT_MAX, as the library takes.
  bool ReadLength(std::size_t& length) noexcept {
    std::uint64_t raw = 0;
    if (!ReadVarint(raw, 5) || raw > static_cast<std::uint64_t>(INT_MAX)) {
      return false;
    }
    length = static_cast<std::size_t>(raw);
    return true;
  }

  bool Skip(std::size_t count) noexcept {
    if (count > Left()) {
      return false;
    }
    p += count;
    return true;
  }
};

// One walk over a message's bytes and those nested in it. kWritten: bytes the library wrote.
template <bool kWritten>
class Walk {
 public:
  explicit Walk(std::string& error) : error_(error) {}

  bool Message(const WirePlan& plan, Cursor in) {
    if (kWritten && !plan.libraryMayWrite()) {
      return false;
    }
    while (in.p < in.end) {
      std::uint32_t tag = 0;
      if (!in.ReadTag(tag) || tag == 0) {
        return Fail(plan.descriptor(), "malformed tag");
      }
      const int number = WireFormatLite::GetTagFieldNumber(tag);
      if (number == 0) {
        return Fail(plan.descriptor(), "field number 0");
      }
      const WirePlan::Field* field = plan.Find(number);
      if (field == nullptr) {
        if (!Unknown(plan.descriptor(), tag, in)) {
          return false;
        }
        continue;
      }
      if (const auto wireType = WireFormatLite::GetTagWireType(tag); wireType != field->wireType) {
        return Fail(*field->descriptor, "wire type ", wireType, " does not fit the field");
      }
      if (!Field(*field, in)) {
        return false;
      }
    }
    return true;
  }

 private:
  // Failures build their text out of the way of the walk.
  template <class Named>
  [[gnu::cold, gnu::noinline]] bool Fail(const Named& named, std::string_view why) {
    error_ = named.full_name() + ": ";
    error_ += why;
    return false;
  }

  template <class Named>
  [[gnu::cold, gnu::noinline]] bool Fail(const Named& named, std::string_view before, long long number,
                                          std::string_view after) {
    Fail(named, before);
    error_ += std::to_string(number);
    error_ += after;
    return false;
  }

  [[gnu::cold, gnu::noinline]] bool NotAMember(const FieldDescriptor& fd, std::int32_t number) {
    Fail(fd, "", number, " is not a member of ");
    error_ += fd.enum_type()->full_name();
    return false;
  }

  // Whether a value of `field` is what the rules leave out; asked of written bytes only.
  static bool AtDefault(const WirePlan::Field& field, std::uint64_t raw) noexcept {
    if (!kWritten || !field.omittedAtDefault) {
      return false;
    }
    switch (field.kind) {
      case Kind::kInt32:
      case Kind::kEnum:
        return static_cast<std::uint32_t>(raw) == static_cast<std::uint32_t>(field.defaultBits);
      case Kind::kBool:
        return (raw != 0) == (field.defaultBits != 0);
      default:
        return raw == field.defaultBits;
    }
  }

  bool Field(const WirePlan::Field& field, Cursor& in) {
    const auto& fd = *field.descriptor;
    switch (field.kind) {
      case Kind::kInt32:
      case Kind::kInt64:
      case Kind::kBool:
      case Kind::kEnum: {
        // Only an enum's number, and an optional field's in written bytes, is looked at.
        if (field.kind != Kind::kEnum && !(kWritten && field.omittedAtDefault)) {
          return in.SkipVarint(10) || Fail(fd, "malformed varint");
        }
        std::uint64_t raw = 0;
        if (!in.ReadVarint(raw, 10)) {
          return Fail(fd, "malformed varint");
        }
        // int32 and enum values are the low 32 bits, whatever width the sender used.
        if (const auto low = static_cast<std::int32_t>(raw); field.kind == Kind::kEnum && !field.IsMember(low)) {
          return NotAMember(fd, low);
        }
        return !AtDefault(field, raw);
      }
      case Kind::kDouble: {
        if (in.Left() < 8) {
          return Fail(fd, "truncated double");
        }
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) {
          bits |= std::uint64_t{*in.p++} << (8 * i);  // little-endian on the wire
        }
        // Compared by bits: -0.0 is not the default 0.0.
        return !AtDefault(field, bits);
      }
      case Kind::kText:
      case Kind::kBytes: {
        std::size_t length = 0;
        if (!in.ReadLength(length)) {
          return Fail(fd, "bad length");
        }
        const auto* text = in.p;
        if (!in.Skip(length)) {
          return Fail(fd, "truncated string");
        }
        return !(kWritten && field.omittedAtDefault &&
                 std::string_view(reinterpret_cast<const char*>(text), length) == *field.defaultText);
      }
      case Kind::kMessage:
        return Nested(field, in);
      default:
        return Fail(fd, "field type not used by the message sets");
    }
  }

  bool Nested(const WirePlan::Field& field, Cursor& in) {
    const auto& fd = *field.descriptor;
    std::size_t length = 0;
    if (!in.ReadLength(length)) {
      return Fail(fd, "bad length");
    }
    if (length > in.Left()) {
      return Fail(fd, "truncated message");
    }
    if (--depthLeft_ < 0) {
      return Fail(fd, "messages nested too deeply");
    }
    const bool ok = Message(*field.nested, Cursor{in.p, in.p + length});
    in.p += length;
    ++depthLeft_;
    return ok;
  }

  // One value of a field the reader does not know, skipped.
  static bool SkipValue(std::uint32_t tag, Cursor& in) noexcept {
    std::size_t length = 0;
    switch (WireFormatLite::GetTagWireType(tag)) {
      case WireFormatLite::WIRETYPE_VARINT:
        return in.SkipVarint(10);
      case WireFormatLite::WIRETYPE_FIXED64:
        return in.Skip(8);
      case WireFormatLite::WIRETYPE_LENGTH_DELIMITED:
        return in.ReadLength(length) && in.Skip(length);
      case WireFormatLite::WIRETYPE_FIXED32:
        return in.Skip(4);
      default:
        return false;  // a stray end of group, or a wire type that does not exist
    }
  }

  // One field `desc` does not know. It and every field inside an unknown group count against the
  // decode's budget: kept without a limit, a frame packed with two-byte unknown fields costs 25 to
  // 50 ns and 8 to 32 bytes of memory per input byte.
  bool Unknown(const Descriptor& desc, std::uint32_t tag, Cursor& in) {
    const int number = WireFormatLite::GetTagFieldNumber(tag);
    if (--unknownLeft_ < 0) {
      return Fail(desc, "more than ", MessageCodec::kMaxUnknownFields, " unknown fields");
    }
    bool ok = false;
    if (WireFormatLite::GetTagWireType(tag) != WireFormatLite::WIRETYPE_START_GROUP) {
      ok = SkipValue(tag, in);
    } else {
      if (--depthLeft_ < 0) {
        return Fail(desc, "unknown groups nested too deeply");
      }
      for (;;) {
        std::uint32_t inner = 0;
        if (!in.ReadTag(inner)) {
          break;
        }
        if (inner == WireFormatLite::MakeTag(number, WireFormatLite::WIRETYPE_END_GROUP)) {
          ok = true;
          break;
        }
        // A field number 0 or a stray end inside the group.
        if (WireFormatLite::GetTagFieldNumber(inner) == 0 || !Unknown(desc, inner, in)) {
          break;
        }
      }
      ++depthLeft_;
    }
    if (!ok && error_.empty()) {
      return Fail(desc, "malformed unknown field ", number, "");
    }
    return ok;
  }

  std::string& error_;
  int unknownLeft_ = MessageCodec::kMaxUnknownFields;
  // Nested messages and unknown groups, as deep as the library parses them.
  int depthLeft_ = google::protobuf::io::CodedInputStream::GetDefaultRecursionLimit();
};

Cursor Whole(std::string_view bytes) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return {p, p + bytes.size()};
}

}  // namespace

bool WireCheck::Received(const WirePlan& plan, std::string_view bytes, std::string& error) {
  return Walk<false>(error).Message(plan, Whole(bytes));
}

bool WireCheck::WrittenByRules(const WirePlan& plan, std::string_view bytes) {
  std::string unused;
  return Walk<true>(unused).Message(plan, Whole(bytes));
}

}  // namespace Corvane
