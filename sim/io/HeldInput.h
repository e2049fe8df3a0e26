#pragma once
// Which values of an Input are held and which are one-shot, for the framework's repeat policy
// (SimCallbackBus::SetRepeatPolicy): a repeatable input stands in for the ticks nobody polled (a
// remote player's predicted ticks, a local tick no handler answered) with its held values only, so
// a tap or a released shot reaches exactly the one tick it was polled for.
//   held:     MoveDir, Run, trackBall, kickTouch (a stick, buttons kept down, a touch kept on)
//   one-shot: shootBall with its ShootDir and shootScale, tripBall, GiveMeBall, kickDown, kickUp,
//             passBall, saveBall, interception
#include "sim/io/Input.h"

namespace Sim {

[[nodiscard]] inline Input HeldInput(const Input& input) noexcept {
  Input held{};
  held.MoveDir = input.MoveDir;
  held.Run = input.Run;
  held.trackBall = input.trackBall;
  held.kickTouch = input.kickTouch;
  held.GiveMeBall = simfw::SimButton::FromHeld(false);
  return held;
}

}  // namespace Sim
