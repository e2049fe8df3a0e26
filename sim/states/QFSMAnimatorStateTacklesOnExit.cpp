/*
 * Waits for its clip to end and does nothing else; an invalid role is left as it is.
 */
#include "sim/states/QFSMAnimatorStateTacklesOnExit.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateTacklesOnExit::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (role.Valid()) role.ChangeAtClipEnd(frame, QFSMAnimatorEnum::Idle);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
