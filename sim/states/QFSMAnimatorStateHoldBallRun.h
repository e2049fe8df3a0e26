#pragma once
// HoldBallRun: a sprint to pick the loose ball up. While the ball stays loose and out of reach the
// role waits; in reach it takes and glues the ball and carries on dribbling; once anybody holds the
// ball it stands. A slide tackle poking the ball (TacklesInBall) sends it to Idle.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateHoldBallRun {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Restarts the refill unless the role goes on into the dribble sprint.
  static void Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
