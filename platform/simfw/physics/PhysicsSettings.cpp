/*
 * Passes the physics settings through one stream routine for both reading and writing, and turns
 * layer names into mask bits by their position in the list, so the order of the names matters.
 */
#include "platform/simfw/physics/PhysicsSettings.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"

namespace simfw {

void PhysicsSettings::Serialize(SimBitStream& stream, const AssetTypes& /*types*/) {
  std::uint32_t count = static_cast<std::uint32_t>(layerNames.size());
  stream.Serialize(count);
  if (stream.Reading()) {
    // Checked before the list is sized, so a corrupt count cannot ask for a huge allocation.
    if (count > kMaxPhysicsLayers) {
      stream.Fail();
      return;
    }
    layerNames.assign(count, std::string{});
  }
  for (std::string& name : layerNames) {
    SerializeString(stream, name);
  }
  stream.Serialize(gravity);
}

int PhysicsSettings::LayerIndex(std::string_view name) const noexcept {
  // The first of two equal names wins; names past index 31 are not found, having no mask bit.
  for (std::size_t i = 0; i < layerNames.size() && i < kMaxPhysicsLayers; ++i) {
    if (layerNames[i] == name) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

LayerMask PhysicsSettings::Mask(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (const std::string_view name : names) {
    const int index = LayerIndex(name);
    if (index < 0) {
      spdlog::error("physics: no layer named \"{}\"", name);
    }
    // Index 3 adds bit value 8; the -1 of an unknown name adds none, so no skip is needed.
    mask = mask | LayerMask::Of(index);
  }
  return mask;
}

const PhysicsSettings* PhysicsSettings::Of(const Frame& frame) noexcept { return frame.FindAsset<PhysicsSettings>(kPath); }

LayerMask PhysicsSettings::Mask(const Frame& frame, std::initializer_list<std::string_view> names) {
  if (const PhysicsSettings* settings = Of(frame)) {
    return settings->Mask(names);
  }
  spdlog::error("physics: no settings asset at \"{}\"", kPath);
  return {};
}

}  // namespace simfw
