#pragma once
// TripBall: chasing the ball after a knock-on at the dribble-sprint speed until somebody has it; the
// role then goes back to dribbling or moving (or knocks on again), and stops before a penalty-area
// wall.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTripBall {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Accepted only for a role without the ball.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
