// GameManager: a goal - score, scorer and assist events, the goal record and the pause of the clock.
#include "platform/simfw/frame/Frame.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/Events.h"
#include "sim/match/GameManager.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimerManager.h"

namespace Sim {

void GameManager::ComeInGoal(simfw::Frame& frame, TeamFlag team) noexcept {
  // openBall is cleared right below, so a further trigger contact before play restarts returns
  // here and the goal counts once.
  if (gameOver || !openBall) return;
  Raise<EventOpenBall>(frame, SimBool{});
  openBall = SimBool{};

  const int scorerSlot = footballRight >= 0 ? footballRight : afterFootballRight;
  // A holder who carries the ball in becomes the last holder too, because PlayRoleTimeline looks
  // the scorer up by afterFootballRight.
  if (footballRight >= 0) afterFootballRight = scorerSlot;
  // A ball nobody touched has no scorer: player id 0, no team.
  const RoleBase* scorer = scorerSlot < 0 ? nullptr : RoleBase::GetInstance(frame, GetPlayer(frame, scorerSlot));
  const std::int32_t scorerId = scorer == nullptr ? 0 : scorer->playerId;
  const TeamFlag scorerTeam = scorer == nullptr ? TeamFlag::None : scorer->teamFlag;

  if (playerEntityRefDic.IsAllocated()) {
    for (const auto& entry : frame.ResolveDictionary(playerEntityRefDic)) {
      if (QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, entry.value))
        machine->ChangeState(frame, QFSMAnimatorEnum::Idle);
      if (RoleBase* role = RoleBase::GetInstance(frame, entry.value)) role->roleCanPickBall = SimBool::From(true);
    }
  }

  Raise<EventGoalBirdTimeline>(frame, static_cast<std::int32_t>(team), scorerId, SimBool::From(true));
  // Scorer and previous binder must both belong to the credited team and be different players.
  // Example: red player 7 binds the ball, then red player 9 binds it and scores for red: 7 gets
  // the assist. An own goal gives none.
  if (team == scorerTeam && team == PreTeamFlag && scorerId != PrePlayerId) Raise<EventAssist>(frame, PrePlayerId);
  // Any flag other than RedTeam counts for blue. The side that conceded takes the next kick-off.
  if (team == TeamFlag::RedTeam) {
    ++redScore;
    openBallTeamFlag = TeamFlag::BlueTeam;
  } else {
    ++blueScore;
    openBallTeamFlag = TeamFlag::RedTeam;
  }
  Raise<EventComeInGoal>(frame, static_cast<std::int32_t>(team == TeamFlag::RedTeam ? TeamFlag::RedTeam
                                                                                     : TeamFlag::BlueTeam),
                         scorerId);

  SimFixed left = GetGameData(frame).gameTime;
  if (TimerManager* timers = frame.GetSingleton<TimerManager>()) {
    // Time left is the match length minus the time played: 300 - 125.5 = 174.5, stored below as
    // 174. Without a TimerManager the full length is recorded.
    left = left - timers->GetTotalTime(frame, GameTimerEnum::GameTime);
    timers->PauseTimer(frame, GameTimerEnum::GameTime);
    timers->StartTimer(frame, GameTimerEnum::ComeInGoalTime);
  }
  // All three lists get an entry for every goal, even one without a scorer (player id 0), or their
  // indices would drift apart. Init must have allocated them.
  frame.ResolveList(comeInGoalInfoData.comeInGoalPlayerIdList).Add(scorerId);
  frame.ResolveList(comeInGoalInfoData.comeInGoalTimeList).Add(SimFixed::Floor(left));
  frame.ResolveList(comeInGoalInfoData.comeInGoalDescType).Add(team != scorerTeam ? 1 : 0);
}

}  // namespace Sim
