#pragma once
// Idle: the role stands. Its tick starts the action the intents ask for, starts moving, picks a
// loose ball up automatically, or else keeps a held ball at the foot or calls for the ball.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateIdle {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
