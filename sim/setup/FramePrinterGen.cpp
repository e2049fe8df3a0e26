/*
 * Teaches a FramePrinter to print the game's own types, driven by the schema lists. Register walks
 * the lists of enumerations, asset references and components and installs one callback per type. A
 * component callback enters PrintField, which picks a branch by the field's type at compile time
 * and calls itself for collection elements and nested records. Enumerations and typed references
 * go back through the printer's registered value printers, with a plain form as fallback.
 */
#include "sim/setup/FramePrinterGen.h"

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "platform/simfw/frame/Frame.h"
#include "sim/setup/Schema.h"

namespace Sim {

namespace {

using simfw::Frame;
using simfw::FramePrinter;

// QFSMAnimatorEnum has a name function of its own, so it cannot go through EnumName. An empty
// result tells the caller to print the number instead.
template <class E>
[[nodiscard]] std::string_view MemberName(E value) noexcept {
  if constexpr (std::is_same_v<E, QFSMAnimatorEnum>) {
    return QFSMAnimatorName(value);
  } else {
    return EnumName(value);
  }
}

// Branches test for exact types, and the record case comes last. A field type that matches nothing
// and is no Record stops the build at the static_assert, so a new kind of field needs a branch
// here.
template <class T>
void PrintField(std::string& out, const FramePrinter& printer, const Frame& frame, const T& value) {
  if constexpr (std::is_same_v<T, SimFixed>) {
    FramePrinter::PrintFixed(out, value);
  } else if constexpr (std::is_same_v<T, SimBool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t>) {
    fmt::format_to(std::back_inserter(out), "{}", value);
  } else if constexpr (std::is_enum_v<T>) {
    if (!printer.PrintValue(out, value))
      fmt::format_to(std::back_inserter(out), "{}", static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, PlayerSlot>) {
    fmt::format_to(std::back_inserter(out), "{}", value.raw);
  } else if constexpr (std::is_same_v<T, EntityHandle>) {
    FramePrinter::PrintEntity(out, value);
  } else if constexpr (std::is_same_v<T, AssetId>) {
    FramePrinter::PrintAssetId(out, value);
  } else if constexpr (TypedAssetRef<T>) {
    if (!printer.PrintValue(out, value)) FramePrinter::PrintAssetId(out, value.Id());
  } else if constexpr (std::is_same_v<T, SimVector2> || std::is_same_v<T, SimVector3>) {
    FramePrinter::PrintVector(out, value);
  } else if constexpr (std::is_same_v<T, SimQuaternion>) {
    FramePrinter::PrintRotation(out, value);
  } else if constexpr (std::is_same_v<T, simfw::SimButton>) {
    fmt::format_to(std::back_inserter(out), "{{releaseTick: {}, pressTick: {}, currentTick: {}}}",
                   value.releaseTick, value.pressTick, value.currentTick);
  } else if constexpr (kIsHeapCollection<T>) {
    // This test must come before the resolve calls below, since an unallocated collection has no
    // block to walk.
    if (!value.IsAllocated()) {
      out += "unallocated";
    } else if constexpr (requires { frame.ResolveList(value); }) {
      out += "[";
      // Empty for the first element and a comma afterwards, so 1, 2, 3 prints as [1, 2, 3] and an
      // empty list as [].
      const char* separator = "";
      for (const auto& element : frame.ResolveList(value)) {
        out += separator;
        PrintField(out, printer, frame, element);
        separator = ", ";
      }
      out += "]";
    } else {
      out += "{";
      const char* separator = "";
      for (const auto& entry : frame.ResolveDictionary(value)) {
        out += separator;
        PrintField(out, printer, frame, entry.key);
        out += ": ";
        PrintField(out, printer, frame, entry.value);
        separator = ", ";
      }
      out += "}";
    }
  } else {
    static_assert(Record<T>, "no printer for this field type");
    out += "{";
    const char* separator = "";
    ForEachField(value, [&](std::string_view name, const auto& member) {
      fmt::format_to(std::back_inserter(out), "{}{}: ", separator, name);
      PrintField(out, printer, frame, member);
      separator = ", ";
    });
    out += "}";
  }
}

}  // namespace

void FramePrinterGen::Register(FramePrinter& printer) {
  ForEachSchemaEntry(kSchemaEnums, [&](const auto& entry) {
    using E = typename std::remove_cvref_t<decltype(entry)>::Type;
    // A value outside the members has an empty name and prints as its number, so a corrupt field
    // stays visible in the dump.
    printer.AddValuePrinter<E>([](std::string& out, const E& value) {
      const std::string_view name = MemberName(value);
      if (name.empty()) {
        fmt::format_to(std::back_inserter(out), "{}", static_cast<std::int32_t>(value));
      } else {
        out += name;
      }
    });
  });
  ForEachSchemaEntry(kSchemaAssetRefs, [&](const auto& entry) {
    using A = typename std::remove_cvref_t<decltype(entry)>::Type;
    printer.AddValuePrinter<A>(
        [](std::string& out, const A& ref) { FramePrinter::PrintAssetId(out, ref.Id()); });
  });
  ForEachSchemaEntry(kSchemaComponents, [&](const auto& entry) {
    using C = typename std::remove_cvref_t<decltype(entry)>::Type;
    // Value printers are looked up in `p` while printing, not here, so the order of the three
    // registrations does not matter.
    printer.AddComponentPrinter<C>([](std::string& out, const FramePrinter& p, const Frame& frame,
                                      const C& component) { PrintField(out, p, frame, component); });
  });
}

}  // namespace Sim
