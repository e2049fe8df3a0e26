#pragma once
// GrabBallReady: the standing steal. Inside the clip's event 0 window an opponent holder in reach
// is robbed: stunned, the ball poked ahead and chased (GrabBall). The role keeps the pace it came with.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateGrabBallReady {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder and during the steal cooldown, which it starts (and counts the attempt).
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
