#pragma once
// Run: the sprint without the ball. It costs sprint power while it lasts (drain timer), faces the
// stick at the run's turning rate and runs along the forward; leaving it restarts the refill unless
// the role goes on into the dribble sprint.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateRun {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder and below runMinPower; accepted, it swaps the refill for the drain timer.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
