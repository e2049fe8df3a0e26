#pragma once
// InterceptionOnExit: a holder glues the ball at event 0's trigger and draws it to the foot
// every tick; Idle at the clip end. Nothing enters it.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateInterceptionOnExit {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
