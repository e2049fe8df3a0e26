#pragma once
// Walk: the role walks where the stick points, facing it at once, at the stick's deflection of the
// walking speed. Its tick starts the sprint and the actions the intents ask for, stops, takes up the
// dribble or a loose ball, or calls for the ball or chases it while walking on.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateWalk {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
