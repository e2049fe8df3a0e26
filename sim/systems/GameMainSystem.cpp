#include "sim/systems/GameMainSystem.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/data/QAnimationClipManager.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerManager.h"
#include "sim/record/RecordAsset.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::System {

void GameMainSystem::OnInit(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  if (FindAsset(frame, game->gameData) == nullptr)
    spdlog::error("no GameData asset {}: using the defaults", game->gameData.Id().value);
  InitGame(frame);
  InitTimer(frame);
}

void GameMainSystem::InitGame(simfw::Frame& frame) {
  GameManager& game = *GameManager::GetInstance(frame);
  game.Init(frame);
  game.CurPlayerId = 0;
  game.CurTeamFlag = TeamFlag::None;
  game.PrePlayerId = 0;
  game.PreTeamFlag = TeamFlag::None;
  if (auto* clock = frame.GetComponent<QFSMAnimatorState>(game.football)) {
    const auto* clips = frame.GetComponent<QAnimationClipManager>(game.football);
    clock->Init(clips == nullptr ? QAnimationClipManager{} : *clips);
  }
}

void GameMainSystem::InitTimer(simfw::Frame& frame) {
  GameManager& game = *GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (timers == nullptr) return;
  const GameData& data = game.GetGameData(frame);
  timers->Init(frame);
  timers->AddTimer(frame, GameTimerEnum::StartGameTime, data.startGameTime);
  timers->AddTimer(frame, GameTimerEnum::GameTime, data.gameTime);
  timers->AddTimer(frame, GameTimerEnum::ComeInGoalTime, data.comeInGoldTime);
  timers->AddTimer(frame, GameTimerEnum::TimelineTime, data.timelineTime);
  timers->AddTimer(frame, GameTimerEnum::OpenBallTime, data.openBallTime);
  timers->AddTimer(frame, GameTimerEnum::HalfOverTime, data.halfOverTime);
  timers->AddTimer(frame, GameTimerEnum::ToHalfOverWaitTime, data.toHalfOverWaitTime);
  timers->StartTimer(frame, GameTimerEnum::GameTime);
  timers->PauseTimer(frame, GameTimerEnum::GameTime);
  timers->SetTickTime(frame, game.PlayGameStartTimeline(frame), GameTimerEnum::TimelineTime);
  timers->StartTimer(frame, GameTimerEnum::TimelineTime);
  Raise<EventGameTime>(frame, data.gameTime);
}

void GameMainSystem::Update(simfw::Frame& frame) {
  // The three steps share the singletons and the GameData, found once: only the last one may add or
  // remove records, and it always kept what it found at its start.
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  TimerManager* timers = frame.GetSingleton<TimerManager>();
  const GameData& data = game->GetGameData(frame);
  UpdateGameInfo(frame, *game, timers, data);
  UpdateGameCustomPhysics(frame, *game, data);
  UpdateTimer(frame, *game, timers, data);
}

void GameMainSystem::ActiveOpenBall(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  timers->StopTimer(frame, GameTimerEnum::OpenBallTime);
  timers->ResumeTimer(frame, GameTimerEnum::GameTime);
  game->RestartOpenBall(frame);
}

void GameMainSystem::UpdateGameInfo(simfw::Frame& frame, const GameManager& game, TimerManager* timers,
                                    const GameData& data) {
  if (!game.playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game.playerEntityRefDic)) {
    const QFSMAnimatorManager* machine = Logic::FSMAnimator::RoleStateContext(frame, entry.value).machine;
    const auto state = machine == nullptr ? QFSMAnimatorEnum::None : machine->currentState;
    Raise<EventFSMAnimator>(frame, PlayerSlot::FromIndex(entry.key), static_cast<std::int32_t>(state));
  }
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::RedTeam), game.redScore);
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::BlueTeam), game.blueScore);
  if (game.openBall && !game.gameOver && timers != nullptr) {
    const SimFixed played = timers->GetTotalTime(frame, GameTimerEnum::GameTime);
    Raise<EventGameTime>(frame, data.gameTime - played);
  }
  const RoleBase* holder = game.footballRight == -1
                               ? nullptr
                               : RoleBase::GetInstance(frame, game.GetPlayer(frame, game.footballRight));
  if (holder == nullptr) {
    Raise<EventFootBallRight>(frame, 0, 0);
  } else {
    Raise<EventFootBallRight>(frame, static_cast<std::int32_t>(holder->teamFlag), holder->playerId);
  }
}

}  // namespace Sim::Custom::System

namespace Sim::Custom::System {

void GameMainSystem::UpdateGameCustomPhysics(simfw::Frame& frame, const GameManager& game,
                                             const GameData& data) {
  if (game.footballRight != -1 || !game.playerEntityRefDic.IsAllocated()) return;
  // Nearly always every role may pick the ball up: the ball's records are fetched for the first one
  // that may not.
  const simfw::SimTransform* ball = nullptr;
  simfw::SimBody* body = nullptr;
  for (const auto& entry : frame.ResolveDictionary(game.playerEntityRefDic)) {
    // Cheapest rejects first: the role's own flag, then the distance; the mover only for a push.
    const Logic::FSMAnimator::RoleStateContext records(frame, entry.value);
    const RoleBase* role = records.role;
    if (role == nullptr || role->roleRuntimeData.autoPickBallEnabled) continue;
    const simfw::SimTransform* at = records.transform;
    if (at == nullptr) continue;
    if (ball == nullptr) {
      ball = frame.GetComponent<simfw::SimTransform>(game.football);
      body = frame.GetComponent<simfw::SimBody>(game.football);
      if (ball == nullptr || body == nullptr) return;
    }
    if (SimVector3::DistanceExceeds(at->position, ball->position, data.roleAndBallColliderDis)) continue;
    const simfw::CharacterMover* mover = records.mover;
    SimFixed speed = body->velocity.Magnitude() * data.roleAndBallColliderElasticity;
    if (mover != nullptr && speed < mover->maxSpeed) speed = mover->maxSpeed;
    SimVector3 away = ball->position - at->position;
    away.y = SimFixed{};
    body->velocity = away.Normalized() * speed;
  }
}

void GameMainSystem::UpdateTimer(simfw::Frame& frame, GameManager& game, TimerManager* timers,
                                 const GameData& data) {
  if (frame.IsPredicted() || timers == nullptr || game.gameOver) return;
  if (game.openBall) {
    Raise<EventGameTime>(frame, data.gameTime - timers->GetTotalTime(frame, GameTimerEnum::GameTime));
  } else {
    if (timers->IsTick(frame, GameTimerEnum::ComeInGoalTime)) {
      timers->StopTimer(frame, GameTimerEnum::ComeInGoalTime);
      timers->SetTickTime(frame, game.PlayRoleTimeline(frame), GameTimerEnum::TimelineTime);
      timers->StartTimer(frame, GameTimerEnum::TimelineTime);
    }
    if (timers->IsTick(frame, GameTimerEnum::TimelineTime)) {
      Raise<EventEndTimeline>(frame);
      timers->StopTimer(frame, GameTimerEnum::TimelineTime);
      timers->StartTimer(frame, GameTimerEnum::OpenBallTime);
      game.ResetOpenBall(frame);
    }
    if (timers->IsRun(frame, GameTimerEnum::OpenBallTime)) {
      Raise<EventOpenBallTime>(frame,
                               data.openBallTime - timers->GetTotalTime(frame, GameTimerEnum::OpenBallTime));
      if (timers->IsTick(frame, GameTimerEnum::OpenBallTime)) {
        timers->StopTimer(frame, GameTimerEnum::OpenBallTime);
        timers->ResumeTimer(frame, GameTimerEnum::GameTime);
        game.AutoRestartOpenBall(frame);
      }
    }
  }
  if (timers->IsTick(frame, GameTimerEnum::GameTime)) {
    game.GameOverOrHalfOver(frame);
    timers->StopTimer(frame, GameTimerEnum::GameTime);
    timers->StartTimer(frame, GameTimerEnum::ToHalfOverWaitTime);
  }
  if (timers->IsTick(frame, GameTimerEnum::ToHalfOverWaitTime)) {
    timers->StopTimer(frame, GameTimerEnum::ToHalfOverWaitTime);
    timers->StartTimer(frame, GameTimerEnum::HalfOverTime);
  }
  if (timers->IsRun(frame, GameTimerEnum::HalfOverTime)) {
    Raise<EventHalfOverTime>(frame,
                             data.halfOverTime - timers->GetTotalTime(frame, GameTimerEnum::HalfOverTime));
    if (timers->IsTick(frame, GameTimerEnum::HalfOverTime)) {
      Raise<EventStartSecondHalf>(frame);
      timers->StopTimer(frame, GameTimerEnum::HalfOverTime);
      timers->StartTimer(frame, GameTimerEnum::OpenBallTime);
      timers->StartTimer(frame, GameTimerEnum::GameTime);
      timers->PauseTimer(frame, GameTimerEnum::GameTime);
      Raise<EventGameTime>(frame, data.gameTime);
      game.ResetOpenBall(frame);
    }
  }
}

}  // namespace Sim::Custom::System
