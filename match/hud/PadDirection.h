#pragma once
// The shoot pad's screen direction as a direction on the pitch, for the local player: (x, 0, y) for
// the red team in the first half and for the other team in the second half, (-x, 0, -y) otherwise
// (the ends swap at half time), normalised (zero stays zero). Main thread only.
#include "platform/engine/Vector3.h"
#include "sim/record/Enums.h"

namespace Match {

[[nodiscard]] engine::Vector3 PitchDirection(engine::Vector3 pad, Sim::TeamFlag team, bool firstHalf) noexcept;

// The same for the local player's team (MatchViewServices) and the half being played (HudServices).
[[nodiscard]] engine::Vector3 LocalPitchDirection(engine::Vector3 pad);

}  // namespace Match
