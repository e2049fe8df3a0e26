#pragma once
// BeTacklesOnStay: the tackled role lies down for its beTacklesBallTime (the tackler's fall time).
#include "sim/fsm/PlayerFSMRef.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct QFSMAnimatorStateBeTacklesOnStay {
  static void Update(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
