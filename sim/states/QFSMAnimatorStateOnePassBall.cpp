/*
 * Hands its whole tick to KickTick and has no entry or guard of its own.
 */
#include "sim/states/QFSMAnimatorStateOnePassBall.h"

#include "sim/states/KickTick.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateOnePassBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  KickTick(frame, role);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
