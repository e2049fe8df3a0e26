#pragma once
// HoldBallRunReady: the dribble sprint. It costs sprint power while it lasts (its own drain timer)
// and runs the ball along the stick at the dribble-sprint speed; releasing the sprint button, an
// empty sprint, a shot, knock-on or shield leaves it. Leaving restarts the refill.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateHoldBallRunReady {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused below holdBallRunMinPower (whether or not the role has the ball); accepted, it swaps the
  // refill for the dribble-sprint drain timer.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  // A pass, shot or knock-on accepted here ends the tick: the sprint's own steps would replace it.
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
