#pragma once
// OneTripBallReady: the one-touch knock-on of a loose ball. While the ball is within the knock-on
// reach, the clip's event 0 pushes it on along the role-to-ball direction and the role chases it.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateOneTripBall {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
