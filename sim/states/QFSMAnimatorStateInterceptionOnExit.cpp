/*
 * Plays out the end of an interception; the clip end is tested first, so the tick that leaves for
 * Idle skips the glue but still runs MoveBindBall.
 */
#include "sim/states/QFSMAnimatorStateInterceptionOnExit.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateInterceptionOnExit::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  if (!role.ChangeAtClipEnd(frame, QFSMAnimatorEnum::Idle) &&
      role.clock->OnAnimationTimeTriggerEvent(frame, 0) && role.Holder()) {
    role.role->BindBall(frame, true);
  }
  role.role->MoveBindBall(frame, SimFixed::FromInt(6));
}

}  // namespace Sim::Custom::Logic::FSMAnimator
