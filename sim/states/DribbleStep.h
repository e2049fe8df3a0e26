#pragma once
// The dribble step shared by the walking dribble and the dribble sprint.
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

// Where a dribble step goes when the stick is deflected (the role faces the stick at once either
// way; a centred stick goes along the forward).
enum class DribbleDirection {
  Facing,  // along the new forward (unit length)
  Stick,   // along the stick itself, its length the deflection
};

// One dribble step at `speed` (world units per second): a held ball drawn to the foot at 8 x speed,
// holdBallCurrentSpeed = speed, then the velocity set along the direction (kept as it was while an
// opponent closes in) and one mover step.
void DribbleStep(simfw::Frame& frame, const RoleStateContext& role, SimFixed speed,
                 DribbleDirection direction) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
