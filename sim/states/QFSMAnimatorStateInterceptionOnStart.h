#pragma once
// InterceptionOnStart: faces the ball at once; InterceptionOnStay at the clip end. No intent asks
// for an interception, so nothing enters it.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateInterceptionOnStart {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
