#pragma once
// BeTacklesOnExit: the tackled role gets up; Idle at the clip end.
#include "sim/fsm/PlayerFSMRef.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct QFSMAnimatorStateBeTacklesOnExit {
  static void Update(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
