#pragma once
// OnePassBallReady: the instant kick, a one-touch pass of a loose ball or a shot or pass from the
// dribble. Any role may enter it; the kick comes at the clip's event 0 (see KickTick.h).

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateOnePassBall {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
