/*
 * Runs the sprint of a role without the ball, from the power check in the guard to the timer
 * handling on exit. Each tick goes through the reasons to leave or act in a fixed order, and a
 * tick that takes one of them returns before the steering at the bottom.
 */
#include "sim/states/QFSMAnimatorStateRun.h"

#include "sim/match/TimerManager.h"
#include "sim/match/Turning.h"
#include "sim/states/AutoPickUp.h"
#include "sim/states/RoleStateContext.h"
#include "sim/states/SprintPower.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateRun::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (!role.Valid() || role.mover == nullptr) return;
  const SimFixed speed = role.role->roleRuntimeData.moverSpeedRun;
  role.mover->maxSpeed = speed;
  const SimVector3 move = role.intents->moveDir;
  // The stick's length scales the speed, and a centred stick starts along the forward. With a
  // speed of 6, moveDir (0, 0, 1) gives (0, 0, 6).
  role.mover->velocity = (move == SimVector3::kZero ? role.Forward() : move) * speed;
}

bool QFSMAnimatorStateRun::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                       QFSMAnimatorEnum /*currentState*/) noexcept {
  // Asking has side effects, since BeginSprint works on the timers; the holder test comes first so
  // that a holder never reaches it.
  return role.Valid() && !role.Holder() &&
         BeginSprint(frame, role, role.role->roleRuntimeData.runMinPower, SlotTimer::RunNeedPower);
}

void QFSMAnimatorStateRun::Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  // Going on into the dribble sprint keeps draining.
  if (role.Valid()) EndSprint(frame, role, S::HoldBallRunReady, SlotTimer::RunNeedPower);
}

void QFSMAnimatorStateRun::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  if (role.StopForTackle(frame)) return;
  if (role.StartFirstWanted(frame, {{want.grabBall, S::GrabBallReady},
                                    {want.controlBall, S::ControlBall},
                                    {want.oneTripBall, S::OneTripBallReady},
                                    {want.onePassBall, S::OnePassBallReady}})) {
    return;
  }
  // Tested after the actions, so an action pressed on the tick the sprint is released still gets
  // its chance.
  if (!want.run) {
    role.ChangeState(frame, want.moveDir == SimVector3::kZero ? S::Idle : S::Walk);
    return;
  }
  if (PickUpOnTheMove(frame, role, true)) return;
  role.CallOrChaseBall(frame);
  if (DrainSprintPower(frame, base, SlotTimer::RunNeedPower, data.runNeedPowerStepTime, data.runNeedPowerTime,
                       data.runNeedPower) == SprintDrain::Empty) {
    role.ChangeState(frame, S::Walk);
    return;
  }
  // The turn comes before RunForward, so this tick already runs along the new facing; a centred
  // stick keeps the old one.
  if (want.moveDir != SimVector3::kZero) {
    role.transform->rotation = TurnBlend(role.transform->rotation, want.moveDir, data.rotationSpeedRun, frame.DeltaTime());
  }
  if (role.mover != nullptr) role.RunForward(frame, role.mover->maxSpeed);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
