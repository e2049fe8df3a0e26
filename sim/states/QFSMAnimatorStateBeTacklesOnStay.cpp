#include "sim/states/QFSMAnimatorStateBeTacklesOnStay.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateBeTacklesOnStay::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (role.Valid() && role.Elapsed(frame) >= role.role->roleRuntimeData.beTacklesBallTime) {
    role.machine->ChangeState(frame, QFSMAnimatorEnum::BeTacklesOnExit);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
