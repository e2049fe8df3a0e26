#pragma once
// BeGrabBall: the robbed role stands stunned for its beGrabBallTime (the stealer's grabBallTime).

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateBeGrabBall {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
