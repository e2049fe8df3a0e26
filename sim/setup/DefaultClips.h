#pragma once
// The clip timings of the default match data: one clip per hero state, and the ball's own clips,
// each set gathered in its package.
#include <memory>
#include <vector>

#include "platform/simfw/assets/AssetId.h"
#include "platform/simfw/assets/SimAsset.h"

namespace Sim::MatchData {

inline constexpr simfw::AssetId kKestrovanClips{1300};
inline constexpr simfw::AssetId kBallClips{1301};

// Appends every default clip and the two packages to `assets`.
void AddDefaultClips(std::vector<std::unique_ptr<simfw::SimAsset>>& assets);

}  // namespace Sim::MatchData
