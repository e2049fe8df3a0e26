/*
 * Walks the role with the ball and sorts out the player's wishes each tick, in the order shot,
 * knock-on, shield, stop, sprint. Shield, stop and an accepted sprint end the tick; the other
 * paths go on to the dribble step.
 */
#include "sim/states/QFSMAnimatorStateHoldBallWalk.h"

#include "sim/io/Events.h"
#include "sim/states/DribbleStep.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateHoldBallWalk::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(S::HoldBallWalk));
  role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedHoldBallWalk);
}

void QFSMAnimatorStateHoldBallWalk::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  const SimFixed speed = role.role->roleRuntimeData.moverSpeedHoldBallWalk;
  if (want.shootBall) {
    role.SetMaxSpeed(SimFixed::kZero);
    if (!role.ChangeState(frame, S::OnePassBallReady)) role.ChangeState(frame, S::ShootBallReady);
  } else if (want.tripBall) {
    role.ChangeState(frame, S::TripBallReady);
  } else if (want.saveBall) {
    role.ChangeState(frame, S::SaveBall);
    return;
  } else if (want.moveDir == SimVector3::kZero && !want.run) {
    // Reached only with the sprint button up as well; with it held and the stick centred, the
    // sprint is tried instead.
    role.ChangeState(frame, S::Idle);
    return;
  } else if (want.run && role.ChangeState(frame, S::HoldBallRunReady)) {
    return;
  }
  // Facing ignores the deflection: a stick of length 0.5 at speed 4 still walks at 4. A refused
  // sprint also lands here.
  DribbleStep(frame, role, speed, DribbleDirection::Facing);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
