/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 * Lookups scan the table, and both GetMask overloads share MaskOf. SetLayerName changes the table
 * at once, but masks built earlier keep their bits.
 */
#include "platform/engine/physics/LayerMask.h"

#include <array>
#include <set>

#include <spdlog/spdlog.h>

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold an empty string, so without this check an empty name would match layer 3.
  // For a name given to two layers, the scan below returns the lower one.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (names[static_cast<std::size_t>(layer)] == name) return layer;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? Names()[static_cast<std::size_t>(layer)] : std::string();
}

namespace {

// Names without a layer, each logged once.
std::set<std::string, std::less<>>& Reported() {
  static std::set<std::string, std::less<>> reported;
  return reported;
}

// "Default" and "UI" give 1 | 32 = 33. The bits are gathered unsigned because layer 31 uses the
// sign bit of an int.
template <class Names>
int MaskOf(const Names& names) {
  unsigned mask = 0;
  for (std::string_view name : names) {
    const int layer = LayerMask::NameToLayer(name);
    if (layer >= 0) {
      mask |= 1u << layer;
    } else if (Reported().emplace(name).second) {
      spdlog::warn("no layer is named \"{}\"; it adds nothing to the mask", name);
    }
  }
  return static_cast<int>(mask);
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
int LayerMask::GetMask(std::span<const std::string> names) { return MaskOf(names); }

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < kFirstUserLayer || layer >= kLayerCount) {
    spdlog::error("layer {} cannot be named \"{}\": only layers {}..{} are the client's", layer, name, kFirstUserLayer,
                  kLayerCount - 1);
    return false;
  }
  // Neither duplicates nor empty names are refused.
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
  return true;
}

}  // namespace engine
