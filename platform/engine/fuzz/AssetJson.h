#pragma once
// The JSON forms of the bundle assets, numbered as the asset JSON fuzz target's first byte picks
// them (its seeds use the same numbers).
#include <cstddef>

namespace engine::fuzz {

enum class AssetJson { kPrefab, kAudioClip, kSpriteAtlas, kManifest };
inline constexpr std::size_t kAssetJsonForms = 4;

}  // namespace engine::fuzz
