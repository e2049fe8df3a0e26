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

namespace Sim::Custom::System {

namespace {

[[nodiscard]] std::int32_t TimerName(GameTimerEnum timer) noexcept {
  return static_cast<std::int32_t>(timer);
}

}  // namespace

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
  timers->AddTimer(frame, TimerName(GameTimerEnum::StartGameTime), data.startGameTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::GameTime), data.gameTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::ComeInGoalTime), data.comeInGoldTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::TimelineTime), data.timelineTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::OpenBallTime), data.openBallTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::HalfOverTime), data.halfOverTime);
  timers->AddTimer(frame, TimerName(GameTimerEnum::ToHalfOverWaitTime), data.toHalfOverWaitTime);
  timers->StartTimer(frame, TimerName(GameTimerEnum::GameTime));
  timers->PauseTimer(frame, TimerName(GameTimerEnum::GameTime));
  timers->SetTickTime(frame, game.PlayGameStartTimeline(frame), TimerName(GameTimerEnum::TimelineTime));
  timers->StartTimer(frame, TimerName(GameTimerEnum::TimelineTime));
  Raise<EventGameTime>(frame, data.gameTime);
}

void GameMainSystem::Update(simfw::Frame& frame) {
  UpdateGameInfo(frame);
  UpdateGameCustomPhysics(frame);
  UpdateTimer(frame);
}

void GameMainSystem::ActiveOpenBall(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  timers->StopTimer(frame, TimerName(GameTimerEnum::OpenBallTime));
  timers->ResumeTimer(frame, TimerName(GameTimerEnum::GameTime));
  game->RestartOpenBall(frame);
}

void GameMainSystem::UpdateGameInfo(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !game->playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    const QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entry.value);
    const auto state = machine == nullptr ? QFSMAnimatorEnum::None : machine->currentState;
    Raise<EventFSMAnimator>(frame, PlayerSlot::FromIndex(entry.key), static_cast<std::int32_t>(state));
  }
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::RedTeam), game->redScore);
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::BlueTeam), game->blueScore);
  TimerManager* timers = frame.GetSingleton<TimerManager>();
  if (game->openBall && !game->gameOver && timers != nullptr) {
    const SimFixed played = timers->GetTotalTime(frame, TimerName(GameTimerEnum::GameTime));
    Raise<EventGameTime>(frame, game->GetGameData(frame).gameTime - played);
  }
  const RoleBase* holder = game->footballRight == -1
                               ? nullptr
                               : RoleBase::GetInstance(frame, game->GetPlayer(frame, game->footballRight));
  if (holder == nullptr) {
    Raise<EventFootBallRight>(frame, 0, 0);
  } else {
    Raise<EventFootBallRight>(frame, static_cast<std::int32_t>(holder->teamFlag), holder->playerId);
  }
}

}  // namespace Sim::Custom::System

namespace Sim::Custom::System {

void GameMainSystem::UpdateGameCustomPhysics(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || game->footballRight != -1 || !game->playerEntityRefDic.IsAllocated()) return;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  auto* body = frame.GetComponent<simfw::SimBody>(game->football);
  if (ball == nullptr || body == nullptr) return;
  const GameData& data = game->GetGameData(frame);
  for (const auto& entry : frame.ResolveDictionary(game->playerEntityRefDic)) {
    const RoleBase* role = RoleBase::GetInstance(frame, entry.value);
    const auto* at = frame.GetComponent<simfw::SimTransform>(entry.value);
    const auto* mover = frame.GetComponent<simfw::CharacterMover>(entry.value);
    if (role == nullptr || at == nullptr || role->roleRuntimeData.autoPickBallEnabled) continue;
    if (SimVector3::Distance(at->position, ball->position) > data.roleAndBallColliderDis) continue;
    SimFixed speed = body->velocity.Magnitude() * data.roleAndBallColliderElasticity;
    if (mover != nullptr && speed < mover->maxSpeed) speed = mover->maxSpeed;
    SimVector3 away = ball->position - at->position;
    away.y = SimFixed{};
    body->velocity = away.Normalized() * speed;
  }
}

void GameMainSystem::UpdateTimer(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = frame.GetSingleton<TimerManager>();
  if (frame.IsPredicted() || game == nullptr || timers == nullptr || game->gameOver) return;
  const GameData& data = game->GetGameData(frame);
  const auto gameTime = TimerName(GameTimerEnum::GameTime);
  const auto openBallTime = TimerName(GameTimerEnum::OpenBallTime);
  const auto timelineTime = TimerName(GameTimerEnum::TimelineTime);
  if (game->openBall) {
    Raise<EventGameTime>(frame, data.gameTime - timers->GetTotalTime(frame, gameTime));
  } else {
    if (timers->IsTick(frame, TimerName(GameTimerEnum::ComeInGoalTime))) {
      timers->StopTimer(frame, TimerName(GameTimerEnum::ComeInGoalTime));
      timers->SetTickTime(frame, game->PlayRoleTimeline(frame), timelineTime);
      timers->StartTimer(frame, timelineTime);
    }
    if (timers->IsTick(frame, timelineTime)) {
      Raise<EventEndTimeline>(frame);
      timers->StopTimer(frame, timelineTime);
      timers->StartTimer(frame, openBallTime);
      game->ResetOpenBall(frame);
    }
    if (timers->IsRun(frame, openBallTime)) {
      Raise<EventOpenBallTime>(frame, data.openBallTime - timers->GetTotalTime(frame, openBallTime));
      if (timers->IsTick(frame, openBallTime)) {
        timers->StopTimer(frame, openBallTime);
        timers->ResumeTimer(frame, gameTime);
        game->AutoRestartOpenBall(frame);
      }
    }
  }
  if (timers->IsTick(frame, gameTime)) {
    game->GameOverOrHalfOver(frame);
    timers->StopTimer(frame, gameTime);
    timers->StartTimer(frame, TimerName(GameTimerEnum::ToHalfOverWaitTime));
  }
  if (timers->IsTick(frame, TimerName(GameTimerEnum::ToHalfOverWaitTime))) {
    timers->StopTimer(frame, TimerName(GameTimerEnum::ToHalfOverWaitTime));
    timers->StartTimer(frame, TimerName(GameTimerEnum::HalfOverTime));
  }
  const auto halfOverTime = TimerName(GameTimerEnum::HalfOverTime);
  if (timers->IsRun(frame, halfOverTime)) {
    Raise<EventHalfOverTime>(frame, data.halfOverTime - timers->GetTotalTime(frame, halfOverTime));
    if (timers->IsTick(frame, halfOverTime)) {
      Raise<EventStartSecondHalf>(frame);
      timers->StopTimer(frame, halfOverTime);
      timers->StartTimer(frame, openBallTime);
      timers->StartTimer(frame, gameTime);
      timers->PauseTimer(frame, gameTime);
      Raise<EventGameTime>(frame, data.gameTime);
      game->ResetOpenBall(frame);
    }
  }
}

}  // namespace Sim::Custom::System
