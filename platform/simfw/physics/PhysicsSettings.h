#pragma once
// The physics settings of a game: the names of its physics layers (index = position, at most 32)
// and the world gravity. An immutable asset, shared by every frame of a session and found by the
// fixed path kPath; without it there are no layer names and the gravity is zero.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed/SimVector3.h"
#include "platform/simfw/assets/SimAsset.h"

namespace simfw {

class Frame;

inline constexpr int kMaxPhysicsLayers = 32;

// A set of physics layers, one bit per layer index.
struct LayerMask {
  std::uint32_t bits = 0;

  [[nodiscard]] static constexpr LayerMask All() noexcept { return {~std::uint32_t{0}}; }
  [[nodiscard]] static constexpr LayerMask Of(int layer) noexcept {
    return {layer >= 0 && layer < kMaxPhysicsLayers ? std::uint32_t{1} << layer : 0};
  }
  [[nodiscard]] constexpr bool Contains(int layer) const noexcept { return (bits & Of(layer).bits) != 0; }
  friend constexpr LayerMask operator|(LayerMask a, LayerMask b) noexcept { return {a.bits | b.bits}; }
  friend constexpr bool operator==(LayerMask, LayerMask) noexcept = default;
};

class PhysicsSettings final : public SimAsset {
 public:
  static constexpr std::string_view kTypeName = "PhysicsSettings";
  static constexpr std::string_view kPath = "Physics/Settings";

  std::vector<std::string> layerNames;
  SimVector3 gravity;  // world units per second squared

  [[nodiscard]] std::string_view TypeName() const override { return kTypeName; }
  void Serialize(SimBitStream& stream, const AssetTypes& types) override;

  // Index of a layer name, or -1 (names are case sensitive).
  [[nodiscard]] int LayerIndex(std::string_view name) const noexcept;
  // The layers with these names; an unknown name adds nothing and is logged.
  [[nodiscard]] LayerMask Mask(std::initializer_list<std::string_view> names) const;

  // The session's settings, or nullptr when the frame has none.
  [[nodiscard]] static const PhysicsSettings* Of(const Frame& frame) noexcept;
  // Mask of the frame's settings; empty (and logged) without settings.
  [[nodiscard]] static LayerMask Mask(const Frame& frame, std::initializer_list<std::string_view> names);
};

}  // namespace simfw
