#pragma once
// HoldBallWalk: the dribble at walking pace. The glued ball is drawn to the foot while the role
// walks where the stick points; a shot, knock-on, shield, stop or sprint leaves the state.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateHoldBallWalk {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
