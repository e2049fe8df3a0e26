/*
 * Times the knock-on kick by the role's clip. Update looks for the clip end first and for the kick
 * event second; a normal kick leaves for TripBall at the event, while a big one stays until the
 * end.
 */
#include "sim/states/QFSMAnimatorStateTripBallReady.h"

#include <spdlog/spdlog.h>

#include "sim/states/KickTick.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

bool QFSMAnimatorStateTripBallReady::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  return HolderOnly(frame, role);
}

void QFSMAnimatorStateTripBallReady::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  if (role.clock->OnAnimationEndEvent(frame)) {
    role.ChangeState(frame, S::Idle);
    // Lifts the bar set by the big knock-on; AutoPickBall returns 0 as long as it is in force.
    role.role->roleCanPickBall = SimBool::From(true);
    // Only a big knock-on, or a clip whose kick never came, ends inside this state.
    spdlog::error("============================================================>");
    return;
  }
  if (!role.clock->OnAnimationTimeTriggerEvent(frame, 0)) return;
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  if (role.intents->bigTripBall) {
    role.role->ShootBall(frame, role.Forward(), data.bigTripBall);
    role.role->roleCanPickBall = SimBool{};  // until the clip ends
    return;
  }
  // TripBall refuses a holder, so the ball has to be shot before the change is asked for.
  role.role->ShootBall(frame, role.Forward(), data.tripBallV);
  role.ChangeState(frame, S::TripBall);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
