#pragma once
// BeTacklesOnStay: the tackled role lies down for its beTacklesBallTime (the tackler's fall time).

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateBeTacklesOnStay {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
