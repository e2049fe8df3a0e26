#pragma once
// SaveBall: the holder shields the ball, standing. Entering it shows the ball carried (the factory
// raises the ball's HoldBallWalk presentation; the state has no entry of its own). The role shields
// while the save button is held and it keeps the ball: on release it moves on by the intents,
// with the ball lost it stands (Idle). Tackles, steals and the match flow change it from outside.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateSaveBall {
  // Accepted only for the holder.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
