#include "sim/states/QFSMAnimatorStateSaveBall.h"

#include "sim/states/ResumeMovement.h"

namespace Sim::Custom::Logic::FSMAnimator {

bool QFSMAnimatorStateSaveBall::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                            QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && role.Holder();
}

void QFSMAnimatorStateSaveBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  // Without a way out the role would stand shielding a ball it no longer has, or for good.
  if (!role.Holder()) {
    role.ChangeState(frame, QFSMAnimatorEnum::Idle);
  } else if (!role.intents->saveBall) {
    ResumeMovement(frame, role);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
