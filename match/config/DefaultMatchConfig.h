#pragma once
// The configuration set the client ships for the default match: "GameConfig" (the defaults),
// "FootballerConfig" (shot bands, limits, ball body and force factors; no hero rows until the
// scripts fill them), "FootBallDoorFrameConfig" (the posts of the default map's goals at z = -30
// and z = 30, 4 to each side) and "BattleGameConfig" (the defaults). Kept as a bundle of the config
// asset kinds; the boot adds its assets to the built-in resources, where the battle scene finds them.
// Main thread only.
#include <span>
#include <string>
#include <string_view>

namespace Match {

// The bundle's bytes (engine bundle format).
[[nodiscard]] std::string DefaultMatchConfigBundle();
// Decodes the bundle and adds each of its assets as a built-in resource under its name; false
// (logged) when the bundle does not decode. Needs RegisterMatchConfigTypes.
bool AddDefaultMatchConfig();
// Decodes `bytes` (a bundle named `bundleName`) and adds each of `names` as a built-in resource under
// its name; false (logged) when the bundle does not decode or lacks one of them.
bool AddBundleAssetsAsResources(std::string_view bytes, std::string_view bundleName,
                                std::span<const std::string_view> names);

}  // namespace Match
