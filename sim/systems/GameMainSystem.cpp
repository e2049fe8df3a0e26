#include "sim/systems/GameMainSystem.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/Frame.h"
#include "sim/Events.h"
#include "sim/GameManager.h"
#include "sim/QAnimationClipManager.h"
#include "sim/QFSMAnimatorManager.h"
#include "sim/QFSMAnimatorState.h"
#include "sim/RecordAsset.h"
#include "sim/RoleBase.h"
#include "sim/Timer.h"
#include "sim/TimerManager.h"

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

void GameMainSystem::Update(simfw::Frame& frame) { UpdateGameInfo(frame); }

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
