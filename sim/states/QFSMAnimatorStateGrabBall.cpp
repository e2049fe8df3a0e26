/*
 * Chases a loose ball: each tick tries the pick-up, gives up if the ball is gone, turns towards
 * it, checks the penalty area and then pays for a running step. Each of the first checks that
 * changes state also ends the tick, so a role that leaves neither spends power nor moves.
 */
#include "sim/states/QFSMAnimatorStateGrabBall.h"

#include "sim/match/GameManager.h"
#include "sim/match/TimerManager.h"
#include "sim/match/Turning.h"
#include "sim/states/RoleStateContext.h"
#include "sim/states/SprintPower.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

bool QFSMAnimatorStateGrabBall::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                            QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateGrabBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  // Tried before the canPickBall test below, so a ball within reach leads to PickBallRun first.
  if (base.CanPickBall(frame, game->football)) {
    role.SetMaxSpeed(SimFixed::kZero);
    role.ChangeState(frame, S::PickBallRun);
    return;
  }
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (!game->canPickBall || ball == nullptr) {
    role.SetMaxSpeed(SimFixed::kZero);
    role.ChangeState(frame, S::Idle);
    return;
  }
  SimVector3 toBall = (ball->position - role.transform->position).Normalized();
  // Height is dropped after normalising, so a ball in the air gives a vector shorter than one: an
  // offset of (3, 4, 0) becomes (0.6, 0, 0).
  toBall.y = SimFixed::kZero;
  role.transform->rotation =
      TurnBlend(role.transform->rotation, toBall, data.rotationSpeedRun, frame.DeltaTime());
  if (base.ColliderPenaltyZoneCheck(frame, toBall, data.moverSpeedRun)) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  // The slot's drain timer paces the spend while it runs; with no power left nothing is spent.
  static_cast<void>(DrainSprintPower(frame, base, SlotTimer::RunNeedPower, data.runNeedPowerStepTime,
                                     data.runNeedPowerTime, data.runNeedPower));
  // Read after the drain, so the tick that spends the last power already falls back to walking
  // speed.
  role.SetMaxSpeed(data.runPower > SimFixed::kZero ? data.moverSpeedRun : data.moverSpeedWalk);
  role.StepForward(frame);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
