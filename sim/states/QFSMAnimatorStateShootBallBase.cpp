#include "sim/states/QFSMAnimatorStateShootBallBase.h"

#include "sim/states/KickTick.h"

namespace Sim::Custom::Logic::FSMAnimator {

bool QFSMAnimatorStateShootBallBase::ChangeState(simfw::Frame& frame, const PlayerFSMRef& ref,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  return HolderOnly(frame, ref);
}

void QFSMAnimatorStateShootBallBase::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  KickTick(frame, ref);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
