/*
 * Drives the dribble at sprint speed. The guard BeginSprint and the exit EndSprint frame the power
 * drain, and Update goes through the player's wishes before it pays for and takes a step. Actions
 * come first, then the released button, then the empty sprint, so a tick that leaves the state
 * early drains nothing.
 */
#include "sim/states/QFSMAnimatorStateHoldBallRunReady.h"

#include "sim/io/Events.h"
#include "sim/match/TimerManager.h"
#include "sim/states/DribbleStep.h"
#include "sim/states/RoleStateContext.h"
#include "sim/states/SprintPower.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateHoldBallRunReady::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  // The ball has no sprint animation of its own here; it gets the HoldBallWalk one.
  Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(S::HoldBallWalk));
  role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedHoldBallRun);
  // A centred stick gives no direction to look along, so the role keeps its facing.
  if (role.intents->moveDir != SimVector3::kZero) {
    role.transform->rotation = SimQuaternion::LookRotation(role.intents->moveDir);
  }
}

bool QFSMAnimatorStateHoldBallRunReady::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                    QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && BeginSprint(frame, role, role.role->roleRuntimeData.holdBallRunMinPower,
                                     SlotTimer::HoldBallRunNeedPower);
}

void QFSMAnimatorStateHoldBallRunReady::Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  // Going on into the pick-up sprint keeps draining.
  if (role.Valid()) EndSprint(frame, role, S::HoldBallRun, SlotTimer::HoldBallRunNeedPower);
}

void QFSMAnimatorStateHoldBallRunReady::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  bool acted = false;
  if (want.shootBall) {
    role.SetMaxSpeed(SimFixed::kZero);
    // The pass is tried first and the shot only if it is refused; with both refused, acted stays
    // false and the sprint goes on.
    acted = role.ChangeState(frame, S::OnePassBallReady) || role.ChangeState(frame, S::ShootBallReady);
  } else if (want.tripBall) {
    acted = role.ChangeState(frame, S::TripBallReady);
  } else if (want.saveBall) {
    // Ends the tick whether or not SaveBall accepts, unlike the actions above.
    role.ChangeState(frame, S::SaveBall);
    return;
  }
  // An accepted action keeps the role: the steps below would change it straight to Idle or
  // HoldBallWalk (both always accept) or sprint it once more.
  if (acted) return;
  if (!want.run) {
    role.ChangeState(frame, want.moveDir == SimVector3::kZero ? S::Idle : S::HoldBallWalk);
    return;
  }
  // Only Empty stops the sprint; other results let the step below run.
  if (DrainSprintPower(frame, base, SlotTimer::HoldBallRunNeedPower, data.holdBallRunNeedPowerStepTime,
                       data.holdBallRunNeedPowerTime, data.holdBallRunNeedPower) == SprintDrain::Empty) {
    role.ChangeState(frame, S::HoldBallWalk);
    return;
  }
  // The stick's length scales the speed: a deflection of 0.5 at speed 6 gives a velocity of 3.
  DribbleStep(frame, role, data.moverSpeedHoldBallRun, DribbleDirection::Stick);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
