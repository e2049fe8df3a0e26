/*
 * Waits for a loose ball to come within reach without stepping the role itself. Update leaves for
 * Idle once the ball may not be picked, and otherwise takes it, glues it and moves on by the
 * stick.
 */
#include "sim/states/QFSMAnimatorStateHoldBallRun.h"

#include "sim/match/GameManager.h"
#include "sim/match/TimerManager.h"
#include "sim/states/ResumeMovement.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateHoldBallRun::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (role.Valid()) role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedHoldBallRun);
}

void QFSMAnimatorStateHoldBallRun::Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  // The machine sets currentState before it calls Exit, so this reads the state being entered, not
  // the one being left.
  if (!role.Valid() || role.machine->currentState == S::HoldBallRunReady) return;
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::RunPowerResume, role.role->playerRef.Index()));
  }
}

void QFSMAnimatorStateHoldBallRun::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  if (!game->canPickBall) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  RoleBase& base = *role.role;
  // PickBall runs only after the reach test passes; if either fails, the role stays here and tries
  // again next tick.
  if (!base.CanPickBall(frame, game->football) || !base.PickBall(frame, true)) return;
  base.BindBall(frame, true);
  base.ToBindBall(frame);
  if (role.intents->moveDir == SimVector3::kZero) {
    role.ChangeState(frame, S::Idle);
  } else {
    ResumeMovement(frame, role);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
