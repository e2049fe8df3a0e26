#pragma once
// Automatic pick-up of a loose ball by a role on the move (its reach: AutoPickBall).
namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

// A pick-up while walking, running or chasing, when one applies (true): a ball slow enough goes
// straight onto the foot and the role dribbles on, into the dribble sprint when `sprinting` and that
// is accepted, else walking; a faster one is trapped with the role stopped.
bool PickUpOnTheMove(simfw::Frame& frame, const RoleStateContext& role, bool sprinting) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
