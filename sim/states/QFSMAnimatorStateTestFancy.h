#pragma once
// TestFancy: a trick move driven by root motion. Entering it also restarts the ball's clip clock on
// the ball's own "TestFancy" clip. Each verified tick the holder and then the ball take one key of
// their clips (a wall in the ball's way loses the ball); the role stands (Idle) once its clip has
// ended or it no longer holds the ball. Predicted ticks move neither.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTestFancy {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
