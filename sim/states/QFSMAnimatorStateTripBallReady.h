#pragma once
// TripBallReady: the knock-on kick from the dribble. At the clip's event 0 the ball is pushed ahead
// along the forward and the role chases it (TripBall); the big knock-on instead keeps the role here,
// unable to pick the ball up, until the clip ends.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTripBallReady {
  // Accepted only for the holder.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
