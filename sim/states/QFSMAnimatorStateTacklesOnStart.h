#pragma once
// TacklesOnStart: the slide tackle's wind-up. It costs tackle power and turns the role to the
// shot direction at once; the slide follows at the clip end.
#include "sim/record/QFSMAnimatorEnum.h"

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

struct QFSMAnimatorStateTacklesOnStart {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  // Refused for the holder and while tacklesPower is below tacklesNeedPower, which it spends.
  static bool ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                          QFSMAnimatorEnum currentState) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
