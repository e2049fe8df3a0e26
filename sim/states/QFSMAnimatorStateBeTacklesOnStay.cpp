/*
 * Waits until beTacklesBallTime has passed in this state, then asks for BeTacklesOnExit; an
 * invalid role is left as it is.
 */
#include "sim/states/QFSMAnimatorStateBeTacklesOnStay.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateBeTacklesOnStay::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (role.Valid())
    role.ChangeAfter(frame, role.role->roleRuntimeData.beTacklesBallTime, QFSMAnimatorEnum::BeTacklesOnExit);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
