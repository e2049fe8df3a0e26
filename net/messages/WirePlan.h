#pragma once
// What the codec needs to know of one message type, worked out once from its descriptor: each
// field's number, wire type and kind, whether it is left out at its default, its default, its
// enumeration's members and the plan of its message type. Plans reference each other (a type may
// contain itself), so each is built once per type and then never changes.
//
// Plans of the generated pool's types live as long as the program and are shared by every thread;
// a thread finds those of the generated classes it used last by the class, without a lock. Types
// of any other pool (whose descriptors may go away) get plans that live only as long as the
// WirePlans object that made them.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace Corvane {

class WirePlans;

class WirePlan {
 public:
  // Only these kinds appear in the message sets; the codec refuses fields of any other.
  enum class Kind : std::uint8_t { kInt32, kInt64, kBool, kEnum, kDouble, kText, kBytes, kMessage, kUnsupported };

  struct Field {
    const google::protobuf::FieldDescriptor* descriptor = nullptr;
    Kind kind = Kind::kUnsupported;
    std::uint8_t wireType = 0;
    bool repeated = false;
    bool required = false;
    // Singular and not required: a number, bool, enum or text holding its default is left out.
    bool omittedAtDefault = false;
    // The default of a number, bool or enum as the 64 bits a varint would carry (int32 and enum
    // sign-extended); of a double, its bits.
    std::uint64_t defaultBits = 0;
    const std::string* defaultText = nullptr;  // kText
    std::vector<std::int32_t> members;         // kEnum: the enumeration's numbers, ascending
    const WirePlan* nested = nullptr;          // kMessage

    [[nodiscard]] bool IsMember(std::int32_t number) const noexcept;
  };

  // The plan of msg's type: the shared one for a type of the generated pool, else one made in
  // `otherPool` (made there when empty; it must outlive the plan's use).
  [[nodiscard]] static const WirePlan& For(const google::protobuf::Message& msg, std::optional<WirePlans>& otherPool);

  [[nodiscard]] const google::protobuf::Descriptor& descriptor() const noexcept { return *descriptor_; }
  // Ascending field numbers.
  [[nodiscard]] std::span<const Field> fields() const noexcept { return fields_; }
  [[nodiscard]] const Field* Find(int number) const noexcept {
    if (static_cast<unsigned>(number) < fieldByNumber_.size()) {
      return fieldByNumber_[static_cast<unsigned>(number)];
    }
    return FindLarge(number);
  }
  // False when the library's serialise may differ from the rules in ways the written bytes do not
  // show: a field kind the codec refuses, a map (written in hash order), a packed list or
  // extensions (which the rules do not write).
  [[nodiscard]] bool libraryMayWrite() const noexcept { return libraryMayWrite_; }
  // True when the library's serialise of any message of this type with every required field set
  // is the rules' bytes: no enum and no field left out at its default here or in any type it
  // holds, and the library may write each of them.
  [[nodiscard]] bool libraryWritesRules() const noexcept { return libraryWritesRules_; }
  // True when the library's parse of any input that leaves no unknown field in the message keeps
  // the rules: no message field (whose unknown fields would hide inside it), no list of numbers
  // (which the library also takes packed), no extensions, and every field of a kind the codec
  // takes. A wrong wire type or an enum number outside its enumeration is then an unknown field.
  [[nodiscard]] bool libraryParsesRules() const noexcept { return libraryParsesRules_; }

 private:
  friend class WirePlans;
  explicit WirePlan(const google::protobuf::Descriptor& desc) : descriptor_(&desc) {}
  [[nodiscard]] const Field* FindLarge(int number) const noexcept;

  const google::protobuf::Descriptor* descriptor_;
  std::vector<Field> fields_;
  std::vector<const Field*> fieldByNumber_;  // into fields_, for small numbers only
  bool libraryMayWrite_ = true;
  bool libraryWritesRules_ = true;
  bool libraryParsesRules_ = true;
};

// The plans of one descriptor pool's types, each built on first use with those it reaches. Not
// thread-safe by itself: the generated pool's set is guarded inside WirePlan::For.
class WirePlans {
 public:
  [[nodiscard]] const WirePlan& For(const google::protobuf::Descriptor& desc);

 private:
  WirePlan& Build(const google::protobuf::Descriptor& desc);
  // Clears libraryWritesRules wherever a held type lacks it.
  void Settle();

  std::map<const google::protobuf::Descriptor*, std::unique_ptr<WirePlan>> plans_;
};

}  // namespace Corvane
