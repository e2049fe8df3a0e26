#pragma once
// OnePassBallReady: the instant kick, a one-touch pass of a loose ball or a shot or pass from the
// dribble. Any role may enter it; the kick comes at the clip's event 0 (see KickTick.h).
#include "sim/fsm/PlayerFSMRef.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct QFSMAnimatorStateOnePassBall {
  static void Update(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
