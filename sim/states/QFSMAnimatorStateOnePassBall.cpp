#include "sim/states/QFSMAnimatorStateOnePassBall.h"

#include "sim/states/KickTick.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateOnePassBall::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  KickTick(frame, ref);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
