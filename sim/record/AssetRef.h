#pragma once
// Typed reference to an asset of the asset database: one AssetId, equal when the ids are equal,
// serialised as the 64-bit id. The default (id 0) names no asset. The id is kept as two 32-bit
// words so the reference is 4-byte aligned and leaves no padding when it sits beside a 32-bit key
// in a heap dictionary entry (frame bytes are hashed).
#include <cstdint>

#include "platform/simfw/assets/AssetId.h"

namespace Sim {

template <class Asset>
struct AssetRef {
  std::uint32_t idLow = 0;
  std::uint32_t idHigh = 0;

  static constexpr bool kTypedAssetRef = true;

  constexpr AssetRef() noexcept = default;
  constexpr explicit AssetRef(simfw::AssetId id) noexcept
      : idLow(static_cast<std::uint32_t>(id.value)), idHigh(static_cast<std::uint32_t>(id.value >> 32)) {}

  [[nodiscard]] constexpr simfw::AssetId Id() const noexcept {
    return simfw::AssetId{(static_cast<std::uint64_t>(idHigh) << 32) | idLow};
  }
  [[nodiscard]] constexpr bool IsValid() const noexcept { return Id().IsValid(); }
  friend constexpr bool operator==(AssetRef, AssetRef) noexcept = default;
};

}  // namespace Sim
