#pragma once
// BeGrabBall: the robbed role stands stunned for its beGrabBallTime (the stealer's grabBallTime).
#include "sim/fsm/PlayerFSMRef.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct QFSMAnimatorStateBeGrabBall {
  static void Update(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
