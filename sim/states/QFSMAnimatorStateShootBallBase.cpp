/*
 * Serves all four shot states that the table maps to this class: HolderOnly decides who may enter
 * and KickTick does the whole tick.
 */
#include "sim/states/QFSMAnimatorStateShootBallBase.h"

#include "sim/states/KickTick.h"

namespace Sim::Custom::Logic::FSMAnimator {

bool QFSMAnimatorStateShootBallBase::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  return HolderOnly(frame, role);
}

void QFSMAnimatorStateShootBallBase::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  KickTick(frame, role);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
