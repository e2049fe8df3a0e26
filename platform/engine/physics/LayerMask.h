#pragma once
// Layer names and the bit masks built from them (bit n stands for layer n). The engine names
// layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI"; the client
// names its own among 8..31 at start-up. Process-wide, as project settings are; main thread only.
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kFirstUserLayer = 8;

  // -1 when no layer has that name.
  [[nodiscard]] static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of 0..31.
  [[nodiscard]] static std::string LayerToName(int layer);
  // The mask of the named layers; a name no layer has adds nothing and is logged once.
  [[nodiscard]] static int GetMask(std::initializer_list<std::string_view> names);
  [[nodiscard]] static int GetMask(std::span<const std::string> names);
  // Names a user layer (8..31), replacing its name (empty: unnamed); false, logged, for another
  // layer.
  static bool SetLayerName(int layer, std::string name);
};

}  // namespace engine
