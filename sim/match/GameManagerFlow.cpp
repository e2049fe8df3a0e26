// GameManager: the match's flow - resetting and restarting the kick-off, half time and game over, role
// timelines.
#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/SimBody.h"
#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/Events.h"
#include "sim/io/Signals.h"
#include "sim/match/GameManager.h"
#include "sim/match/GoalCheck.h"
#include "sim/match/PlayerState.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimelineDataManager.h"

namespace Sim {

namespace {

// Any flag other than RedTeam, None included, answers RedTeam.
[[nodiscard]] TeamFlag Opponent(TeamFlag team) noexcept {
  return team == TeamFlag::RedTeam ? TeamFlag::BlueTeam : TeamFlag::RedTeam;
}

// An entity without a transform counts as standing at the origin, so distance comparisons go on
// with that point.
[[nodiscard]] SimVector3 PositionOf(simfw::Frame& frame, EntityHandle entity) noexcept {
  const auto* transform = frame.GetComponent<simfw::SimTransform>(entity);
  return transform == nullptr ? SimVector3{} : transform->position;
}

void ToIdle(simfw::Frame& frame, EntityHandle role) noexcept {
  if (QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, role))
    machine->ChangeState(frame, QFSMAnimatorEnum::Idle);
}

// Calls visit(slot, entity, role) for every role of the player dictionary, in dictionary order.
template <class Visit>
void ForEachRole(simfw::Frame& frame, const GameManager& game, Visit visit) {
  if (!game.playerEntityRefDic.IsAllocated()) return;
  for (const auto& entry : frame.ResolveDictionary(game.playerEntityRefDic)) {
    // Entries whose entity has no RoleBase are skipped, so visitors get a reference and need no
    // null test. A visitor must not add or remove players, as the dictionary is being iterated.
    if (RoleBase* role = RoleBase::GetInstance(frame, entry.value)) visit(entry.key, entry.value, *role);
  }
}

}  // namespace

// The order matters: the old holder lets go first, then the ball is put on its spot and ownership
// is cleared, and only then are the roles placed, because placing the kick-off taker gives it the
// ball again. openBall is left alone; RestartOpenBall sets it.
void GameManager::ResetOpenBall(simfw::Frame& frame) noexcept {
  readyOpenBall = SimBool::From(true);
  CurPlayerId = 0;
  CurTeamFlag = TeamFlag::None;
  PrePlayerId = 0;
  PreTeamFlag = TeamFlag::None;
  // Has to run while footballRight still names the holder; it is overwritten further down. The
  // ball is unbound before it is released, the reverse of the order in PlaceForKickOff.
  if (!canPickBall && footballRight >= 0) {
    if (RoleBase* holder = RoleBase::GetInstance(frame, GetPlayer(frame, footballRight))) {
      holder->BindBall(frame, false);
      holder->PickBall(frame, false);
    }
  }
  if (auto* ball = frame.GetComponent<simfw::SimTransform>(football)) {
    ball->position = PositionOf(frame, footballPos);
    ball->rotation = SimQuaternion::kIdentity;
  }
  // Without this the ball would keep its old motion and roll off the kick-off spot.
  if (auto* body = frame.GetComponent<simfw::SimBody>(football)) {
    body->velocity = {};
    body->angularVelocity = {};
  }
  // Must precede the loop: ChangeFootBallRight refuses a new holder while canPickBall is false,
  // and clearing footballRight afterwards would erase the kick-off taker.
  canPickBall = SimBool::From(true);
  footballRight = -1;
  afterFootballRight = -1;
  ForEachRole(frame, *this, [&](int slot, EntityHandle entity, RoleBase& role) {
    PlaceForKickOff(frame, role, halfOver ? Opponent(role.teamFlag) : role.teamFlag);
    ToIdle(frame, entity);
    RoleRuntimeData& data = role.roleRuntimeData;
    data.tacklesPower = data.tacklesMaxPower;
    data.trackBallPower = data.trackBallMaxPower;
    data.runPower = data.runMaxPower;
    data.grabBallEnabled = SimBool::From(true);
    data.giveMeBallCDTime = RoleConstData::giveMeBallCDMaxTime;
    data.autoPickBallEnabled = SimBool::From(true);
    frame.Signal(&ISignalStopPenaltyZoneTimer::StopPenaltyZoneTimer, slot);
  });
  Raise<EventResetOpenBall>(frame);
}

// The pass is optional: with no holder, no team-mate or no PlayerState it is left out, and play
// starts all the same.
void GameManager::AutoRestartOpenBall(simfw::Frame& frame) noexcept {
  RoleBase* holder = footballRight == -1 ? nullptr : RoleBase::GetInstance(frame, GetPlayer(frame, footballRight));
  if (holder != nullptr) {
    const SimVector3 from = PositionOf(frame, holder->playerEntityRef);
    SimFixed nearest{};
    SimVector3 to{};
    bool found = false;
    ForEachRole(frame, *this, [&](int slot, EntityHandle entity, RoleBase& role) {
      // The holder is in the dictionary too and would win at distance zero, so its own slot is
      // skipped along with the opponents.
      if (role.teamFlag != holder->teamFlag || slot == footballRight) return;
      const SimVector3 at = PositionOf(frame, entity);
      const SimFixed distance = SimVector3::Distance(from, at);
      // On equal distances the later role wins.
      if (!found || distance <= nearest) {
        nearest = distance;
        to = at;
        found = true;
      }
    });
    auto* state = frame.GetComponent<PlayerState>(holder->playerEntityRef);
    if (found && state != nullptr) {
      const SimFixed maxLen = holder->roleRuntimeData.shootBallMaxLen;
      // The distance as a share of the longest shot; a maximum of zero gives zero instead of a
      // division by zero. A team-mate at half the maximum length gives one half, to which the next
      // line adds a fixed amount before limiting the result to 0..1.
      const SimFixed reach = maxLen == SimFixed{} ? SimFixed{} : nearest / maxLen;
      state->shootScale = SimFixed::Clamp(reach + SimFixed{19659}, SimFixed{}, SimFixed::kOne);
      state->shootDir = (to - from).Normalized();
      // The scale and direction are written before the state change, so they are in place when the
      // shot state begins.
      if (QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, holder->playerEntityRef))
        machine->ChangeState(frame, QFSMAnimatorEnum::ShootBallReady);
    }
  }
  RestartOpenBall(frame);
}

// halfOver decides which end this is. The first call finds it false, sets it and swaps the ends;
// the second finds it true and ends the match. It is never cleared here, since ResetOpenBall needs
// it to place the roles on the swapped sides.
void GameManager::GameOverOrHalfOver(simfw::Frame& frame) noexcept {
  Raise<EventOpenBall>(frame, SimBool{});
  openBall = SimBool{};
  for (EntityHandle zone : {penaltyZoneEntityRef.redZone, penaltyZoneEntityRef.blueZone}) {
    if (auto* penaltyZone = frame.GetComponent<PenaltyZone>(zone)) penaltyZone->Clear(frame);
  }
  ForEachRole(frame, *this, [&](int, EntityHandle entity, RoleBase&) { ToIdle(frame, entity); });
  if (halfOver) {
    gameOver = SimBool::From(true);
    Raise<EventGameOver>(frame, redScore, blueScore, comeInGoalInfoData);
    return;
  }
  halfOver = SimBool::From(true);
  // Init gives the first half's kick-off to red, so blue opens the second, whoever scored last.
  openBallTeamFlag = TeamFlag::BlueTeam;
  // Ends swap: each goal now counts for the side that attacks it.
  if (auto* check = frame.GetComponent<GoalCheck>(redGoal)) check->comeInGoalTeamFlag = TeamFlag::RedTeam;
  if (auto* check = frame.GetComponent<GoalCheck>(blueGoal)) check->comeInGoalTeamFlag = TeamFlag::BlueTeam;
  Raise<EventHalfOver>(frame, redScore, blueScore, comeInGoalInfoData);
}

// Relies on what ComeInGoal left behind, the last holder in afterFootballRight and the conceding
// side in openBallTeamFlag, so it has to run before ResetOpenBall clears the former.
SimFixed GameManager::PlayRoleTimeline(simfw::Frame& frame) noexcept {
  const RoleBase* last = nullptr;
  ForEachRole(frame, *this, [&](int slot, EntityHandle, RoleBase& role) {
    if (slot == afterFootballRight) last = &role;
  });
  const TeamFlag lastTeam = last == nullptr ? TeamFlag::None : last->teamFlag;
  const RoleBase* celebrating = last;
  // The conceding side kicks off next, so a last holder from that side scored against its own
  // team. Example: a goal for red sets openBallTeamFlag to blue; if a blue role had the ball last,
  // it is an own goal. Without a last holder the team is None, which matches neither side.
  const bool ownGoal = lastTeam == openBallTeamFlag;
  if (ownGoal) {
    // The opponent farthest from the goal it attacks celebrates.
    celebrating = nullptr;
    // Starting below zero lets the first opponent qualify even at distance 0. On equal distances
    // the later role wins.
    SimFixed farthest = -SimFixed::kOne;
    ForEachRole(frame, *this, [&](int, EntityHandle entity, RoleBase& role) {
      if (role.teamFlag == lastTeam) return;
      const EntityHandle goal = role.teamFlag == TeamFlag::RedTeam ? blueGoal : redGoal;
      const SimFixed distance = SimVector3::Distance(PositionOf(frame, entity), PositionOf(frame, goal));
      if (distance >= farthest) {
        farthest = distance;
        celebrating = &role;
      }
    });
    // An own goal with no opponent in the match has nobody to celebrate: the event carries player
    // id -1 and the plain timeline length is used.
    if (celebrating == nullptr) {
      Raise<EventRoleTimeline>(frame, -1, 0, SimBool::From(true));
      return GetGameData(frame).timelineTime;
    }
  }
  const std::int32_t playerId = celebrating == nullptr ? 0 : celebrating->playerId;
  const RoleTypeEnum type = celebrating == nullptr ? RoleTypeEnum::FootBall : celebrating->roleTypeEnum;
  const auto* timelines = frame.GetSingleton<TimelineDataManager>();
  const std::optional<std::int32_t> index =
      timelines == nullptr ? std::nullopt : timelines->GetPlayRoleTimelineRandomIndex(frame, type);
  Raise<EventRoleTimeline>(frame, playerId, index.value_or(0), SimBool::From(ownGoal));
  // index holds a value only if timelines is not null, so the pointer needs no second test.
  const TimelineData* scene = index ? timelines->GetRoleTimelineData(frame, type, *index) : nullptr;
  // Without a celebration scene the pause still ends, after the plain timeline length.
  if (scene == nullptr) return GetGameData(frame).timelineTime;
  // Two seconds are added to the scene: one of 5 seconds answers 7.
  return scene->TotalLength + SimFixed::FromInt(2);
}

}  // namespace Sim
