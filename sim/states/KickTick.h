#pragma once
// The kick shared by the one-touch pass and the shot states: the role stands while its clip plays,
// kicks the ball along shootDir when event 0 triggers and returns to Idle at the clip's end.
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {
struct RoleRuntimeData;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

// The speed of a shot or pass: shootPower scaled by the player's shot strength, never below
// shootBallMinV (world units per second).
[[nodiscard]] SimFixed ShotPower(const RoleRuntimeData& data, SimFixed shootScale) noexcept;

// One tick of a kicking state. A role without the ball redirects only a ball that is still loose at
// the trigger: one picked up by somebody else meanwhile is not taken off its holder, the role just
// goes to Idle. After a kick every role's pickBallMaxV is lifted to the largest value.
void KickTick(simfw::Frame& frame, const RoleStateContext& role) noexcept;

// The guard of the states that kick a ball the role holds: accepted only for the holder.
[[nodiscard]] bool HolderOnly(simfw::Frame& frame, const RoleStateContext& role) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
