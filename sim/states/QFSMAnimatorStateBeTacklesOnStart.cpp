/*
 * Start sets the slide's speed and direction once, Update steps it while the clip's window is
 * open, and the clip end hands over to BeTacklesOnStay.
 */
#include "sim/states/QFSMAnimatorStateBeTacklesOnStart.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void QFSMAnimatorStateBeTacklesOnStart::Start(simfw::Frame& /*frame*/,
                                              const RoleStateContext& role) noexcept {
  if (role.Valid()) role.SetMotion(role.role->roleRuntimeData.beTacklesMoveSpeed, role.Forward());
}

void QFSMAnimatorStateBeTacklesOnStart::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  // Tested before the window, so the last tick clears the motion without another step.
  if (role.clock->OnAnimationEndEvent(frame)) {
    role.SetMotion(SimFixed::kZero, SimVector3::kZero);
    role.ChangeState(frame, QFSMAnimatorEnum::BeTacklesOnStay);
    return;
  }
  if (role.clock->OnAnimationTimeIntervalEvent(frame, 0)) role.StepForward(frame);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
