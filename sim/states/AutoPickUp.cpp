/*
 * Chooses between dribbling on and trapping the ball once AutoPickBall gives a non-zero pick.
 */
#include "sim/states/AutoPickUp.h"

#include "sim/states/ResumeMovement.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

bool PickUpOnTheMove(simfw::Frame& frame, const RoleStateContext& role, bool sprinting) noexcept {
  const int pick = AutoPickBall(frame, role);
  if (pick == 0) return false;
  RoleBase& base = *role.role;
  if (base.NoControlPickBallCheck(frame)) {
    base.PickBall(frame, true);
    base.BindBall(frame, true);
    // The short-circuit tries HoldBallRunReady only when sprinting; a refused change falls through
    // to HoldBallWalk, so a refusal does not end the pick-up.
    if (!sprinting || !role.ChangeState(frame, S::HoldBallRunReady)) role.ChangeState(frame, S::HoldBallWalk);
  } else {
    role.SetMaxSpeed(SimFixed::kZero);
    role.ChangeState(frame, RoleBase::AutoPickBallSelected(pick));
  }
  return true;
}

}  // namespace Sim::Custom::Logic::FSMAnimator
