#pragma once
// Identity of an asset in the asset database: a 64-bit value, 0 = no asset. Stable across peers
// because it comes from the asset files, never from load order.
#include <cstdint>

namespace simfw {

struct AssetId {
  std::uint64_t value = 0;

  [[nodiscard]] constexpr bool IsValid() const noexcept { return value != 0; }
  friend constexpr bool operator==(AssetId, AssetId) noexcept = default;
  friend constexpr auto operator<=>(AssetId, AssetId) noexcept = default;
};

}  // namespace simfw
