#pragma once
// ShootBallReady: the holder turns toward the shot direction with the ball at its foot; once it
// faces it within shootBallAngle degrees the shot itself starts (ShootBallForward).
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateShootBallReady {
  // Accepted only for the holder.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
