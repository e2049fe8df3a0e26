#pragma once
// BeTacklesOnStart: the tackled role falls, sliding along its forward inside the clip's event 0
// window; on the ground at the clip end.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateBeTacklesOnStart {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
