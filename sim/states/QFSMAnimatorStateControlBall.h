#pragma once
// ControlBall: the trap of a ball that comes within reach in front. The entry stops a loose ball
// dead and makes the role its owner; the ball is glued in the clip's window of event 0, drawn to
// the foot meanwhile and snapped to it at the clip's end. A shot or knock-on pressed during the trap
// is taken from it; a missed trap with the track button held turns into a chase.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateControlBall {
  // The trap first, then the shot: a shot pressed at entry glues the just-trapped ball and goes on
  // to ShootBallReady at once.
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder; accepted with the ball within controlBallGroundDis and
  // contralBallSuccessAngleArea of the role's forward.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
