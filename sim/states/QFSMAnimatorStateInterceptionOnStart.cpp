/*
 * Turns a role without the ball toward it on entry, then does nothing but wait for its clip to end
 * and pass on to the next part of the interception.
 */
#include "sim/states/QFSMAnimatorStateInterceptionOnStart.h"

#include "sim/match/Turning.h"
#include "sim/states/RoleStateContext.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateInterceptionOnStart::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  role.transform->rotation = LookRotationOr(role.transform->rotation, GroundDirectionToBall(frame, role));
}

bool QFSMAnimatorStateInterceptionOnStart::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                                       QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateInterceptionOnStart::Update(simfw::Frame& frame,
                                                  const RoleStateContext& role) noexcept {
  // InterceptionOnStay is registered with Allow() in the state table, so it has no guard that
  // could refuse this change.
  if (role.Valid()) role.ChangeAtClipEnd(frame, QFSMAnimatorEnum::InterceptionOnStay);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
