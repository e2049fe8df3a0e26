#include "sim/states/QFSMAnimatorStateTacklesOnExit.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateTacklesOnExit::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (role.Valid()) role.ChangeAtClipEnd(frame, QFSMAnimatorEnum::Idle);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
