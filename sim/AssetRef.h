#pragma once
// Typed reference to an asset of the asset database: one AssetId, equal when the ids are equal,
// serialised as the 64-bit id. The default (id 0) names no asset.
#include "platform/simfw/AssetId.h"

namespace Sim {

template <class Asset>
struct AssetRef {
  simfw::AssetId id;

  static constexpr bool kTypedAssetRef = true;
  [[nodiscard]] constexpr bool IsValid() const noexcept { return id.IsValid(); }
  friend constexpr bool operator==(AssetRef, AssetRef) noexcept = default;
};

}  // namespace Sim
