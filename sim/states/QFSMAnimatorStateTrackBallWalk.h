#pragma once
// TrackBallWalk: the chase at walking pace that follows a missed trap. The role walks at the ball,
// turning toward it, while the track button is held; a slide tackle or a steal may start from it.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTrackBallWalk {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  // A steal accepted here is not replaced by the later steps of the same tick.
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
