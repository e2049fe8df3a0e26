#pragma once
// Walk: the role walks where the stick points, facing it at once, at the stick's deflection of the
// walking speed. Its tick starts the sprint and the actions the intents ask for, stops, takes up the
// dribble or a loose ball, or calls for the ball or chases it while walking on.
#include "sim/fsm/PlayerFSMRef.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct QFSMAnimatorStateWalk {
  static void Start(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
  static void Update(simfw::Frame& frame, const PlayerFSMRef& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
