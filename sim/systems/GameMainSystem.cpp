/*
 * Sets a match up and then, frame by frame, reports it through events and moves it through its
 * phases. Update looks up the game, timers and GameData once and passes them down: first the walk
 * over the roles, then score and possession, last the phases. Those form a chain of named timers,
 * where the end of one stage stops its timer and starts or resumes the next: timeline, kick-off
 * countdown, game time, wait, half-time break, countdown again. Reports and bounces run on
 * predicted frames too, but the chain advances only on verified ones.
 */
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

// The null check here covers InitGame and InitTimer, which dereference the GameManager unchecked.
// A missing GameData asset is logged but does not stop the set-up.
void GameMainSystem::OnInit(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  if (FindAsset(frame, game->gameData) == nullptr)
    spdlog::error("no GameData asset {}: using the defaults", game->gameData.Id().value);
  InitGame(frame);
  InitTimer(frame);
}

// Requires an existing GameManager. The ids and team flags are reset after Init, so the match
// starts with no current or previous player recorded.
void GameMainSystem::InitGame(simfw::Frame& frame) {
  GameManager& game = *GameManager::GetInstance(frame);
  game.Init(frame);
  game.CurPlayerId = 0;
  game.CurTeamFlag = TeamFlag::None;
  game.PrePlayerId = 0;
  game.PreTeamFlag = TeamFlag::None;
  if (auto* clock = frame.GetComponent<QFSMAnimatorState>(game.football)) {
    const auto* clips = frame.GetComponent<QAnimationClipManager>(game.football);
    // A ball without clips still gets its clock initialised, from an empty clip set.
    clock->Init(clips == nullptr ? QAnimationClipManager{} : *clips);
  }
}

// Registers the match timers with their lengths from GameData, then starts the opening timeline.
// Timers must be added before the calls below address them by name.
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
  // Started and paused at once, so the clock stands still until kick-off, where both ways of
  // opening the ball call ResumeTimer rather than StartTimer.
  timers->PauseTimer(frame, GameTimerEnum::GameTime);
  // The length returned for the opening timeline replaces the timelineTime registered above, and
  // is set before the timer starts.
  timers->SetTickTime(frame, game.PlayGameStartTimeline(frame), GameTimerEnum::TimelineTime);
  timers->StartTimer(frame, GameTimerEnum::TimelineTime);
  Raise<EventGameTime>(frame, data.gameTime);
}

namespace {

using Logic::FSMAnimator::RoleStateContext;

// The free ball's records for its bounce off roles, fetched at the first role that may not pick it up:
// nearly always every role may, and none is needed.
struct FreeBall {
  bool free = false;  // no role holds it, and the map's ball has both records (as far as known)
  // Null until the first lookup, which makes it the mark for records not yet fetched.
  const simfw::SimTransform* at = nullptr;
  simfw::SimBody* body = nullptr;
};

// A free ball touching a role that may not pick it up bounces away from it.
void BounceOff(simfw::Frame& frame, const GameManager& game, const GameData& data,
               const RoleStateContext& records, FreeBall& ball) noexcept {
  // Cheapest rejects first: the role's own flag, then the distance; the mover only for a push.
  const RoleBase* role = records.role;
  // Roles that may pick the ball up never push it away.
  if (role == nullptr || role->roleRuntimeData.autoPickBallEnabled) return;
  const simfw::SimTransform* at = records.transform;
  if (at == nullptr) return;
  // Both records are fetched together. If either is missing, free turns false and UpdateRoles
  // stops calling for the rest of the walk, so a set at implies a usable body here.
  if (ball.at == nullptr) {
    ball.at = frame.GetComponent<simfw::SimTransform>(game.football);
    ball.body = frame.GetComponent<simfw::SimBody>(game.football);
    if (ball.at == nullptr || ball.body == nullptr) {
      ball.free = false;
      return;
    }
  }
  if (SimVector3::DistanceExceeds(at->position, ball.at->position, data.roleAndBallColliderDis)) return;
  const simfw::CharacterMover* mover = records.mover;
  SimFixed speed = ball.body->velocity.Magnitude() * data.roleAndBallColliderElasticity;
  // The role's top speed is the floor: a ball at speed 4 with elasticity 0.5 would leave at 2, but
  // a mover with maxSpeed 5 sends it off at 5. Without a mover the 2 stands.
  if (mover != nullptr && speed < mover->maxSpeed) speed = mover->maxSpeed;
  SimVector3 away = ball.at->position - at->position;
  // Cleared before normalising, so the whole speed goes along the ground and any vertical velocity
  // is lost.
  away.y = SimFixed{};
  // Replaces the velocity at once, so a second role in reach during the same walk bounces the
  // already redirected ball.
  ball.body->velocity = away.Normalized() * speed;
}

}  // namespace

void GameMainSystem::Update(simfw::Frame& frame) {
  // The three steps share the singletons and the GameData, found once: only the last one may add or
  // remove records, and it always kept what it found at its start.
  GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr) return;
  TimerManager* timers = frame.GetSingleton<TimerManager>();
  const GameData& data = game->GetGameData(frame);
  // Nothing before the phases touches the match timers.
  const std::optional<SimFixed> clockLeft =
      game->openBall && !game->gameOver && timers != nullptr
          ? std::optional{data.gameTime - timers->GetTotalTime(frame, GameTimerEnum::GameTime)}
          : std::nullopt;
  // Until the roster exists there is nothing to report.
  if (game->playerEntityRefDic.IsAllocated()) {
    UpdateRoles(frame, *game, data);
    UpdateGameInfo(frame, *game, clockLeft);
  }
  UpdateTimer(frame, *game, timers, data, clockLeft);
}

// Opens the ball ahead of the countdown. Stopping OpenBallTime keeps UpdateTimer from opening it a
// second time when that timer would have ticked; the paused game clock then continues.
void GameMainSystem::ActiveOpenBall(simfw::Frame& frame) {
  GameManager* game = GameManager::GetInstance(frame);
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (game == nullptr || timers == nullptr) return;
  timers->StopTimer(frame, GameTimerEnum::OpenBallTime);
  timers->ResumeTimer(frame, GameTimerEnum::GameTime);
  game->RestartOpenBall(frame);
}

void GameMainSystem::UpdateRoles(simfw::Frame& frame, const GameManager& game, const GameData& data) {
  // The report reads only the machine and the bounce writes only the ball's body: one walk, with one
  // context per role, serves both.
  FreeBall ball{.free = game.footballRight == -1};
  for (const auto& entry : frame.ResolveDictionary(game.playerEntityRefDic)) {
    const RoleStateContext records(frame, entry.value);
    // A role without a machine is still reported, with the state None.
    const auto state = records.machine == nullptr ? QFSMAnimatorEnum::None : records.machine->currentState;
    Raise<EventFSMAnimator>(frame, PlayerSlot::FromIndex(entry.key), static_cast<std::int32_t>(state));
    if (ball.free) BounceOff(frame, game, data, records, ball);
  }
}

// Sends both scores on each call, but the clock only while the ball is in play. A footballRight of
// -1 means that nobody holds the ball; a slot whose role cannot be found is reported the same way,
// as 0, 0.
void GameMainSystem::UpdateGameInfo(simfw::Frame& frame, const GameManager& game,
                                    std::optional<SimFixed> clockLeft) {
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::RedTeam), game.redScore);
  Raise<EventScore>(frame, static_cast<std::int32_t>(TeamFlag::BlueTeam), game.blueScore);
  if (clockLeft) Raise<EventGameTime>(frame, *clockLeft);
  const RoleBase* holder = game.footballRight == -1
                               ? nullptr
                               : RoleBase::GetInstance(frame, game.GetPlayer(frame, game.footballRight));
  if (holder == nullptr) {
    Raise<EventFootBallRight>(frame, 0, 0);
  } else {
    Raise<EventFootBallRight>(frame, static_cast<std::int32_t>(holder->teamFlag), holder->playerId);
  }
}

// Checks the stages in the order they follow each other, so a timer started in one block can
// already be seen by a later block in the same call. The clockLeft value was taken at the start of
// Update and tells play from the pauses around it.
void GameMainSystem::UpdateTimer(simfw::Frame& frame, GameManager& game, TimerManager* timers,
                                 const GameData& data, std::optional<SimFixed> clockLeft) {
  if (frame.IsPredicted() || timers == nullptr || game.gameOver) return;
  if (clockLeft) {  // the ball is in play
    Raise<EventGameTime>(frame, *clockLeft);
  } else {
    if (timers->IsTick(frame, GameTimerEnum::ComeInGoalTime)) {
      timers->StopTimer(frame, GameTimerEnum::ComeInGoalTime);
      // The timeline's length depends on what is played, so it is set anew before each start.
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
      // Sends the time left: with openBallTime 5 and 2 elapsed the event carries 3.
      Raise<EventOpenBallTime>(frame,
                               data.openBallTime - timers->GetTotalTime(frame, GameTimerEnum::OpenBallTime));
      if (timers->IsTick(frame, GameTimerEnum::OpenBallTime)) {
        // The countdown ran out with nobody opening the ball, so the steps of ActiveOpenBall
        // happen here, with the automatic restart in place of the manual one.
        timers->StopTimer(frame, GameTimerEnum::OpenBallTime);
        timers->ResumeTimer(frame, GameTimerEnum::GameTime);
        game.AutoRestartOpenBall(frame);
      }
    }
  }
  // Outside the branch above, because the game clock runs out while the ball is in play.
  if (timers->IsTick(frame, GameTimerEnum::GameTime)) {
    game.GameOverOrHalfOver(frame);
    timers->StopTimer(frame, GameTimerEnum::GameTime);
    // A separate wait comes between the end of play and the half-time countdown.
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
      // Restarts the clock for the new half and holds it, as InitTimer does, so the kick-off
      // countdown does not eat into playing time.
      timers->StartTimer(frame, GameTimerEnum::GameTime);
      timers->PauseTimer(frame, GameTimerEnum::GameTime);
      // The full length is sent now, since no clock value goes out while the ball is not in play.
      Raise<EventGameTime>(frame, data.gameTime);
      game.ResetOpenBall(frame);
    }
  }
}

}  // namespace Sim::Custom::System
