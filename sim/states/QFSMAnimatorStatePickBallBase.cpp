/*
 * Gives the pick-up states their shared entry and their ticks. Entry takes possession of the ball,
 * and the ticks then bring it to the foot and hand over to Idle, either at the clip end or at
 * once.
 */
#include "sim/states/QFSMAnimatorStatePickBallBase.h"

#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/match/GameManager.h"
#include "sim/match/Turning.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

namespace {

// At the clip's end the ball is snapped to the foot and the role stands.
void StandAtClipEnd(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.clock->OnAnimationEndEvent(frame)) return;
  // The snap comes before the change, so Idle starts with the ball already at the foot.
  role.role->ToBindBall(frame);
  role.ChangeState(frame, S::Idle);
}

}  // namespace

void QFSMAnimatorStatePickBallBase::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  QFSMAnimatorState* ballClock = QFSMAnimatorState::GetInstance(frame, game->football);
  // The ball has a clip clock of its own, apart from the role's. If it or the ball's transform is
  // missing, only this restart is skipped and the ball is still taken.
  if (ball != nullptr && ballClock != nullptr) ballClock->OnChangeState(frame, *ball, S::PickBallRun);
  StopBall(frame, *game);
  role.role->PickBall(frame, true);
  role.role->BindBall(frame, true);
}

void QFSMAnimatorStatePickBallBase::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  base.MoveToBall(frame, data.pickBallRotationSpeedRun);
  if (auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
      ball != nullptr && role.clock->OnAnimationTimeIntervalEvent(frame, 0)) {
    // The blend is the share of the remaining gap closed this tick: a rate of 6 and a tick of 0.05
    // s give 0.3. Clamping it to 1 keeps LerpUnclamped from carrying the ball past the foot.
    const SimFixed blend = SimFixed::Clamp01(data.pickBallRotationSpeedWalkByBall * frame.DeltaTime());
    ball->position = SimVector3::LerpUnclamped(ball->position, base.GetBindBallPoint(frame), blend);
  }
  StandAtClipEnd(frame, role);
  base.MoveBindBall(frame, SimFixed::FromInt(6));
}

void QFSMAnimatorStatePickBallWalk::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  role.transform->rotation = LookRotationOr(role.transform->rotation, GroundDirectionToBall(frame, role));
  role.role->ToBindBall(frame);
  role.ChangeState(frame, S::Idle);
}

void QFSMAnimatorStatePickBallBackOnExit::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  StandAtClipEnd(frame, role);
  role.role->MoveBindBall(frame, SimFixed::FromInt(6));
}

}  // namespace Sim::Custom::Logic::FSMAnimator
