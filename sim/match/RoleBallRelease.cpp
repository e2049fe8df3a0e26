// RoleBase: carrying, releasing and calling for the ball.
#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/io/Events.h"
#include "sim/io/Signals.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/Turning.h"

namespace Sim {

void RoleBase::MoveBindBall(simfw::Frame& frame, SimFixed speed) noexcept {
  if (!roleRuntimeData.bindBall) return;
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  const auto* role = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  if (ball == nullptr || role == nullptr) return;
  // Speed 10 with a tick of 0.05 s gives 0.5, half the remaining way. The same weight drives
  // position and rotation, so both close in together.
  const SimFixed blend = SimFixed::Clamp01(speed * frame.DeltaTime());
  ball->position = SimVector3::LerpUnclamped(ball->position, GetBindBallPoint(frame), blend);
  ball->rotation = SimQuaternion::LerpUnclamped(
      ball->rotation, SimQuaternion::LookRotation(role->rotation * SimVector3::kForward), blend);
}

// Locks the shooter first, then walks the player dictionary. Each other role is locked for a time
// from its own runtime data, chosen by whether it shares the shooter's team.
void RoleBase::SetAutoPickBallCD(simfw::Frame& frame, GameManager& gameManager) noexcept {
  roleRuntimeData.autoPickBallEnabled = SimBool{};
  frame.Signal(&ISignalStartAutoPickBallTimer::StartAutoPickBallTimer, playerRef,
               roleRuntimeData.autoControlBallSelfRoleTime);
  // The shooter's own lock is already running at this point, so a missing dictionary only skips
  // the others.
  if (!gameManager.playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(gameManager.playerEntityRefDic)) {
    // The shooter is in the dictionary too; without this skip its own lock would be started again
    // with the team-mate time.
    if (entry.value == playerEntityRef) continue;
    RoleBase* other = GetInstance(frame, entry.value);
    if (other == nullptr) continue;
    other->roleRuntimeData.autoPickBallEnabled = SimBool{};
    const RoleRuntimeData& data = other->roleRuntimeData;
    frame.Signal(&ISignalStartAutoPickBallTimer::StartAutoPickBallTimer, other->playerRef,
                 other->teamFlag == teamFlag ? data.autoControlBallTeamRoleTime : data.autoControlBallEnemyRoleTime);
  }
}

// The order of steps matters: the role turns, the ball is placed, unglued and disowned, and only
// then gets its velocity.
void RoleBase::ShootBall(simfw::Frame& frame, SimVector3 shootDir, SimFixed power) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  auto* role = frame.GetComponent<simfw::SimTransform>(playerEntityRef);
  if (game == nullptr || role == nullptr) return;
  SetAutoPickBallCD(frame, *game);
  // Must come before ToBindBall, because the foot point is computed from the role's rotation.
  role->rotation = LookRotationOr(role->rotation, shootDir);
  // Works only while bindBall is set, so it has to run before the ball is unglued.
  ToBindBall(frame);
  // Needs the ownership flag that PickBall(false) clears, hence this order. It also enables the
  // ball's body again before the velocity is written.
  BindBall(frame, false);
  PickBall(frame, false);
  const SimVector3 forward = role->rotation * SimVector3::kForward;
  // Uses the facing after the turn instead of shootDir, so the length of shootDir does not change
  // the speed, and a zero direction shoots straight ahead.
  if (auto* body = frame.GetComponent<simfw::SimBody>(game->football)) body->velocity = forward * power;
  if (const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football)) game->s1 = ball->position;
  if (game->readyOpenBall) frame.Signal(&ISignalActiveOpenBall::ActiveOpenBall);
}

void RoleBase::GiveMeBall(simfw::Frame& frame) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  // The test is for exact equality. It can be met because InitRuntimeData starts at the maximum
  // and the clamped setter stops exactly on it.
  if (game == nullptr || roleRuntimeData.giveMeBallCDTime != RoleConstData::giveMeBallCDMaxTime ||
      game->footballRight == -1) {
    return;
  }
  const RoleBase* owner = GetInstance(frame, game->GetPlayer(frame, game->footballRight));
  if (owner == nullptr || owner->teamFlag != teamFlag) return;
  // Zero is the start of the cooldown; further calls are refused until the value is back at the
  // maximum.
  roleRuntimeData.giveMeBallCDTime = SimFixed::kZero;
  Raise<EventFSMAnimator>(frame, playerRef, static_cast<std::int32_t>(QFSMAnimatorEnum::GiveMeBall));
  Raise<EventGiveMeBall>(frame, playerRef.Index(), owner->playerId, SimBool::From(true));
}

}  // namespace Sim
