#pragma once
// MinControlBall: a lighter trap along the stick direction. Like ControlBall it owns, glues and
// snaps the ball, but a shot pressed during it is a one-touch pass of a ball that is still loose.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateMinControlBall {
  // Takes a loose ball within contralBallSuccessDis and contralBallSuccessAngleArea of moveDir and
  // stops it dead.
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder only.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
