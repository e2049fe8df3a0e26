#pragma once
// TacklesOnStay: the slide. It covers tacklesDis at tacklesSpeed along the forward; a holder in
// reach loses the ball (taken when the slide points at it, else knocked on along the slide) and
// falls, a loose ball in reach is poked away.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTacklesOnStay {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Counts the tackle (EventTacklesCount, verified ticks) and always accepts.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
