/*
 * Counts out beGrabBallTime, which the stealing role wrote before it forced this state, and then
 * asks for Idle.
 */
#include "sim/states/QFSMAnimatorStateBeGrabBall.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateBeGrabBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (role.Valid())
    role.ChangeAfter(frame, role.role->roleRuntimeData.beGrabBallTime, QFSMAnimatorEnum::Idle);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
