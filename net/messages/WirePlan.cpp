#include "net/messages/WirePlan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <mutex>
#include <typeinfo>

#include <google/protobuf/wire_format_lite.h>

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::internal::WireFormatLite;
using Kind = WirePlan::Kind;

// Field numbers up to this are found through a table; the message sets stay far below it.
constexpr int kLargestIndexedNumber = 2047;

Kind KindOf(const FieldDescriptor& field) {
  switch (field.type()) {
    case FieldDescriptor::TYPE_INT32:
      return Kind::kInt32;
    case FieldDescriptor::TYPE_INT64:
      return Kind::kInt64;
    case FieldDescriptor::TYPE_BOOL:
      return Kind::kBool;
    case FieldDescriptor::TYPE_ENUM:
      return Kind::kEnum;
    case FieldDescriptor::TYPE_DOUBLE:
      return Kind::kDouble;
    case FieldDescriptor::TYPE_STRING:
      return Kind::kText;
    case FieldDescriptor::TYPE_BYTES:
      return Kind::kBytes;
    case FieldDescriptor::TYPE_MESSAGE:
      return Kind::kMessage;
    default:
      return Kind::kUnsupported;
  }
}

std::uint8_t WireTypeOf(Kind kind) {
  switch (kind) {
    case Kind::kDouble:
      return WireFormatLite::WIRETYPE_FIXED64;
    case Kind::kText:
    case Kind::kBytes:
    case Kind::kMessage:
      return WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
    default:
      return WireFormatLite::WIRETYPE_VARINT;
  }
}

std::uint64_t SignExtended(std::int32_t value) { return static_cast<std::uint64_t>(std::int64_t{value}); }

std::uint64_t DefaultBits(const FieldDescriptor& field, Kind kind) {
  switch (kind) {
    case Kind::kInt32:
      return SignExtended(field.default_value_int32());
    case Kind::kInt64:
      return static_cast<std::uint64_t>(field.default_value_int64());
    case Kind::kBool:
      return field.default_value_bool() ? 1 : 0;
    case Kind::kEnum:
      return SignExtended(field.default_value_enum()->number());
    case Kind::kDouble:
      return std::bit_cast<std::uint64_t>(field.default_value_double());
    default:
      return 0;
  }
}

bool OmittedAtDefault(const FieldDescriptor& field, Kind kind) {
  if (field.is_repeated() || field.is_required()) {
    return false;
  }
  // An optional bytes or message field is written whenever it holds a value.
  return kind != Kind::kBytes && kind != Kind::kMessage && kind != Kind::kUnsupported;
}

}  // namespace

bool WirePlan::Field::IsMember(std::int32_t number) const noexcept {
  return std::binary_search(members.begin(), members.end(), number);
}

const WirePlan::Field* WirePlan::FindLarge(int number) const noexcept {
  const auto it = std::lower_bound(fields_.begin(), fields_.end(), number,
                                   [](const Field& f, int n) { return f.descriptor->number() < n; });
  return (it != fields_.end() && it->descriptor->number() == number) ? &*it : nullptr;
}

const WirePlan& WirePlan::For(const google::protobuf::Message& msg, std::optional<WirePlans>& otherPool) {
  // The plans this thread used last, by the message's class: asking a message for its descriptor
  // costs more than the rest of an envelope's checks. Only a generated class enters, as it alone
  // stands for one type (a dynamic message's class stands for any). A miss costs a locked look-up.
  struct Recent {
    const std::type_info* type = nullptr;
    const WirePlan* plan = nullptr;
  };
  thread_local std::array<Recent, 64> recent;
  const std::type_info& type = typeid(msg);
  Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) * 0x9E3779B97F4A7C15u) >> 58];
  if (slot.type == &type) {
    return *slot.plan;
  }
  const Descriptor& desc = *msg.GetDescriptor();
  if (desc.file()->pool() != google::protobuf::DescriptorPool::generated_pool()) {
    return (otherPool ? *otherPool : otherPool.emplace()).For(desc);
  }
  // Never destroyed: a socket thread may still decode while the program exits.
  struct Shared {
    std::mutex mutex;
    WirePlans plans;
  };
  static Shared& shared = *new Shared;
  const std::lock_guard lock(shared.mutex);
  const WirePlan& plan = shared.plans.For(desc);
  if (const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&desc);
      prototype != nullptr && typeid(*prototype) == type) {
    slot = {&type, &plan};
  }
  return plan;
}

const WirePlan& WirePlans::For(const Descriptor& desc) {
  if (const auto it = plans_.find(&desc); it != plans_.end()) {
    return *it->second;
  }
  const WirePlan& plan = Build(desc);
  Settle();
  return plan;
}

void WirePlans::Settle() {
  // A type holding itself (directly or not) keeps the flag when every type on the way has it.
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& [desc, plan] : plans_) {
      for (const WirePlan::Field& field : plan->fields_) {
        if (plan->libraryWritesRules_ && field.nested != nullptr && !field.nested->libraryWritesRules_) {
          plan->libraryWritesRules_ = false;
          changed = true;
        }
      }
    }
  }
}

WirePlan& WirePlans::Build(const Descriptor& desc) {
  auto [it, inserted] = plans_.try_emplace(&desc);
  if (!inserted) {
    return *it->second;
  }
  // Stored before its fields are worked out, so a type that contains itself finds its own plan.
  it->second.reset(new WirePlan(desc));
  WirePlan& plan = *it->second;
  plan.libraryMayWrite_ = desc.extension_range_count() == 0;
  plan.libraryParsesRules_ = plan.libraryMayWrite_;
  int largest = 0;
  for (int i = 0; i < desc.field_count(); ++i) {
    const FieldDescriptor& fd = *desc.field(i);
    WirePlan::Field& field = plan.fields_.emplace_back();
    field.descriptor = &fd;
    field.kind = KindOf(fd);
    field.wireType = WireTypeOf(field.kind);
    field.repeated = fd.is_repeated();
    field.required = fd.is_required();
    field.omittedAtDefault = OmittedAtDefault(fd, field.kind);
    field.defaultBits = DefaultBits(fd, field.kind);
    if (field.kind == Kind::kText) {
      field.defaultText = &fd.default_value_string();
    }
    if (field.kind == Kind::kEnum) {
      for (int v = 0; v < fd.enum_type()->value_count(); ++v) {
        field.members.push_back(fd.enum_type()->value(v)->number());
      }
      std::sort(field.members.begin(), field.members.end());
    }
    if (field.kind == Kind::kMessage) {
      field.nested = &Build(*fd.message_type());
    }
    if (field.kind == Kind::kUnsupported || fd.is_map() || fd.is_packed()) {
      plan.libraryMayWrite_ = false;
    }
    if (field.kind == Kind::kUnsupported || field.kind == Kind::kMessage || fd.is_packable()) {
      plan.libraryParsesRules_ = false;
    }
    if (field.kind == Kind::kEnum || field.omittedAtDefault) {
      plan.libraryWritesRules_ = false;
    }
    largest = std::max(largest, fd.number());
  }
  // A class may declare its fields in another order than their numbers; the wire wants numbers.
  std::sort(plan.fields_.begin(), plan.fields_.end(),
            [](const auto& a, const auto& b) { return a.descriptor->number() < b.descriptor->number(); });
  plan.libraryWritesRules_ = plan.libraryWritesRules_ && plan.libraryMayWrite_;
  plan.fieldByNumber_.assign(static_cast<std::size_t>(std::min(largest, kLargestIndexedNumber) + 1), nullptr);
  for (const WirePlan::Field& field : plan.fields_) {
    if (const int number = field.descriptor->number(); number <= kLargestIndexedNumber) {
      plan.fieldByNumber_[static_cast<std::size_t>(number)] = &field;
    }
  }
  return plan;
}

}  // namespace Corvane
