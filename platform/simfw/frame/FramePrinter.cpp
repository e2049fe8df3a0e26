/*
 * Renders a frame as text by appending to one string. Dump walks entity slots and component types,
 * looks up a printer by type key and passes it the component along with the FramePrinter itself,
 * so that a component printer can call PrintValue for nested values. The static functions provide
 * the shared notation and need no instance. The walk has a fixed order, so two dumps can be
 * compared line by line.
 */
#include "platform/simfw/frame/FramePrinter.h"

#include <initializer_list>

#include <fmt/format.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"

namespace simfw {

// Uses the same registration as a game's own types, so a later printer for SimTransform replaces
// this one.
FramePrinter::FramePrinter() {
  AddComponentPrinter<SimTransform>(
      [](std::string& out, const FramePrinter&, const Frame&, const SimTransform& t) {
        out += "{position: ";
        PrintVector(out, t.position);
        out += ", rotation: ";
        PrintRotation(out, t.rotation);
        out += '}';
      });
}

void FramePrinter::PrintFixed(std::string& out, SimFixed value) {
  // A 16-bit fraction has an exact decimal; the double holds it for every raw below 2^53.
  fmt::format_to(std::back_inserter(out), "{}", value.ToDouble());
}

namespace {

void PrintComponents(std::string& out, std::initializer_list<SimFixed> components) {
  out += '(';
  // Empty before the first value and a comma from then on, so 0.5 and 1.5 give "(0.5, 1.5)".
  const char* separator = "";
  for (SimFixed component : components) {
    out += separator;
    FramePrinter::PrintFixed(out, component);
    separator = ", ";
  }
  out += ')';
}

}  // namespace

void FramePrinter::PrintVector(std::string& out, const SimVector2& value) {
  PrintComponents(out, {value.x, value.y});
}

void FramePrinter::PrintVector(std::string& out, const SimVector3& value) {
  PrintComponents(out, {value.x, value.y, value.z});
}

void FramePrinter::PrintRotation(std::string& out, const SimQuaternion& value) {
  PrintComponents(out, {value.x, value.y, value.z, value.w});
}

void FramePrinter::PrintAssetId(std::string& out, AssetId id) {
  if (!id.IsValid()) {
    out += "none";
    return;
  }
  fmt::format_to(std::back_inserter(out), "Asset {}", id.value);
}

void FramePrinter::PrintEntity(std::string& out, EntityHandle entity) {
  if (entity.IsNone()) {
    out += "none";
    return;
  }
  // The version tells apart entities that have used the same slot at different times.
  fmt::format_to(std::back_inserter(out), "Entity {}:{}", entity.index, entity.version);
}

std::string FramePrinter::Dump(const Frame& frame) const {
  std::string out;
  fmt::format_to(std::back_inserter(out), "tick {} ({}), {} entities\n", frame.Tick(),
                 frame.IsVerified() ? "verified" : "predicted", frame.EntityCount());
  const ComponentRegistry& registry = frame.Registry();
  // Slots from the high-water mark up have never been used, so the walk ends there; slots below it
  // without an entity are skipped.
  for (std::uint32_t slot = 0; slot < frame.EntityHighWater(); ++slot) {
    const EntityHandle entity = frame.EntityAt(slot);
    if (entity.IsNone()) continue;
    PrintEntity(out, entity);
    out += '\n';
    for (int type = 0; type < registry.Count(); ++type) {
      if (!frame.HasComponentRaw(slot, type)) continue;
      const ComponentInfo& info = registry.Info(type);
      const void* component = frame.GetComponentRaw(entity, type);
      fmt::format_to(std::back_inserter(out), "  {} ", info.name);
      if (const auto found = components_.find(info.key); found != components_.end()) {
        found->second(out, *this, frame, component);
      } else {
        const auto* bytes = static_cast<const unsigned char*>(component);
        // Bytes appear in memory order, so a 32-bit 1 reads 01000000 on a little-endian machine.
        for (std::uint32_t i = 0; i < info.copyBytes; ++i)
          fmt::format_to(std::back_inserter(out), "{:02x}", bytes[i]);
      }
      out += '\n';
    }
  }
  return out;
}

}  // namespace simfw
