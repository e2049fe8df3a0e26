// GameManager: set-up, players, spawn markers, kick-off placement and ball ownership (the match's
// flow is in GameManagerFlow.cpp, goals in GameManagerGoal.cpp).
#include "sim/match/GameManager.h"

#include <spdlog/spdlog.h>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/SimTransform.h"
#include "sim/io/Events.h"
#include "sim/match/RoleBase.h"
#include "sim/match/TimelineDataManager.h"
#include "sim/match/TimerManager.h"
#include "sim/record/RecordAsset.h"

namespace Sim {

void GameManager::LogMissing() noexcept { spdlog::error("the map carries no GameManager"); }

// Every collection is freed before it is allocated again, so a second call starts from empty ones
// and leaves no heap block behind. The binder fields (CurPlayerId, PrePlayerId and their teams)
// are not touched here; ResetOpenBall clears them.
void GameManager::Init(simfw::Frame& frame) noexcept {
  canTackles = SimBool::From(true);
  canPickBall = SimBool::From(true);
  // Slot 0 is a real player, so "nobody" has to be -1 in both holder fields.
  afterFootballRight = -1;
  blueScore = 0;
  footballRight = -1;
  redScore = 0;
  openBallTeamFlag = TeamFlag::RedTeam;
  halfOver = SimBool{};
  gameOver = SimBool{};
  readyOpenBall = SimBool::From(true);
  openBall = SimBool{};
  FreeHeap(frame, playerEntityRefDic);
  FreeHeap(frame, comeInGoalInfoData);
  frame.AllocateDictionary(playerEntityRefDic);
  // The three lists run in parallel: ComeInGoal appends one entry to each, so the same index in
  // all of them describes the same goal.
  frame.AllocateList(comeInGoalInfoData.comeInGoalDescType, 8);
  frame.AllocateList(comeInGoalInfoData.comeInGoalPlayerIdList, 8);
  frame.AllocateList(comeInGoalInfoData.comeInGoalTimeList, 8);
  for (EntityHandle zone : {penaltyZoneEntityRef.redZone, penaltyZoneEntityRef.blueZone}) {
    if (auto* penaltyZone = frame.GetComponent<PenaltyZone>(zone)) penaltyZone->Init(frame);
  }
}

// Fails without a log when the dictionary is not allocated yet, so Init has to run before the
// first player is added.
bool GameManager::AddPlayer(simfw::Frame& frame, EntityHandle entity, int slot) noexcept {
  if (!IsValidSlot(slot)) {
    spdlog::error("player slot {} out of range", slot);
    return false;
  }
  if (!playerEntityRefDic.IsAllocated()) return false;
  return frame.ResolveDictionary(playerEntityRefDic).Add(slot, entity);
}

void GameManager::DestoryPlayer(simfw::Frame& frame, int slot) noexcept {
  if (playerEntityRefDic.IsAllocated()) frame.ResolveDictionary(playerEntityRefDic).Remove(slot);
}

EntityHandle GameManager::GetPlayer(const simfw::Frame& frame, int slot) const noexcept {
  if (!playerEntityRefDic.IsAllocated()) return {};
  const EntityHandle* entity = frame.ResolveDictionary(playerEntityRefDic).TryGet(slot);
  return entity == nullptr ? EntityHandle{} : *entity;
}

// Index 0 is answered before the formation is looked at, so the kick-off spot is available for any
// formation. Entry 0 of the RT list is therefore never handed out: with 5 markers, indices 1 to 4
// give a marker, while 5 is logged and gives none.
EntityHandle GameManager::GetSpawnMarker(simfw::Frame& frame, TeamFlag teamFlag, std::int32_t playerPosIndex,
                                         Formation formation) noexcept {
  const bool red = teamFlag == TeamFlag::RedTeam;
  if (playerPosIndex == 0) return red ? spawnPosition.redOpenBallPos : spawnPosition.blueOpenBallPos;
  if (formation != Formation::None) {
    spdlog::error("no spawn list for formation {}", static_cast<int>(formation));
    return {};
  }
  const HeapList<EntityHandle> list = red ? spawnPosition.redRTPos : spawnPosition.blueRTPos;
  // An unallocated list counts as empty, so it is never resolved and the range test below rejects
  // the index.
  const std::uint32_t count = list.IsAllocated() ? frame.ResolveList(list).Count() : 0;
  if (playerPosIndex < 0 || static_cast<std::uint32_t>(playerPosIndex) >= count) {
    spdlog::error("spawn index {} outside the {} list of {} markers", playerPosIndex, red ? "red" : "blue",
                  count);
    return {};
  }
  return frame.ResolveList(list)[static_cast<std::uint32_t>(playerPosIndex)];
}

// The marker comes from `side`, but the kick-off taker is decided by the role's own team, because
// the two differ once the ends are swapped. In the second half a red role is placed with the blue
// markers and still takes the kick-off if openBallTeamFlag is red.
void GameManager::PlaceForKickOff(simfw::Frame& frame, RoleBase& role, TeamFlag side) noexcept {
  const bool kickOffTaker = role.teamIndex == 1 && role.teamFlag == openBallTeamFlag;
  const EntityHandle marker = GetSpawnMarker(frame, side, kickOffTaker ? 0 : role.teamIndex, role.formation);
  const auto* spot = frame.GetComponent<simfw::SimTransform>(marker);
  auto* transform = frame.GetComponent<simfw::SimTransform>(role.playerEntityRef);
  if (spot == nullptr || transform == nullptr) {
    spdlog::error("spawn marker or role without a transform: role stays where it is");
  } else {
    *transform = *spot;
  }
  if (kickOffTaker) {
    role.PickBall(frame, true);
    role.BindBall(frame, true);
  }
  role.ToBindBall(frame);
}

const GameData& GameManager::GetGameData(const simfw::Frame& frame) const noexcept {
  // Static because the method returns a reference, which must outlive the call.
  static constexpr GameData kDefaults{};
  const GameData* data = FindAsset(frame, gameData);
  return data == nullptr ? kDefaults : *data;
}

SimFixed GameManager::PlayGameStartTimeline(simfw::Frame& frame) noexcept {
  Raise<EventGameStartTimeline>(frame);
  const auto* timelines = frame.GetSingleton<TimelineDataManager>();
  const TimelineData* scene = timelines == nullptr ? nullptr : timelines->GetGameStartTimelineData(frame);
  return scene == nullptr ? GetGameData(frame).timelineTime : scene->TotalLength;
}

// A goal or the end of a half clears only openBall, and ResetOpenBall sets only readyOpenBall, so
// both flags are false in between.
void GameManager::RestartOpenBall(simfw::Frame& frame) noexcept {
  readyOpenBall = SimBool{};
  openBall = SimBool::From(true);
  Raise<EventOpenBall>(frame, SimBool::From(true));
}

void GameManager::OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept {
  if (!openBall) return;
  // Both zones can be asked without knowing where the role is: a zone that does not list it
  // changes nothing.
  for (EntityHandle zone : {penaltyZoneEntityRef.redZone, penaltyZoneEntityRef.blueZone}) {
    if (auto* penaltyZone = frame.GetComponent<PenaltyZone>(zone)) penaltyZone->OutPenaltyZone(frame, role);
  }
}

// canPickBall and footballRight change together. Example: slot 3 holds the ball and -1 arrives:
// afterFootballRight becomes 3, footballRight -1 and the ball is free. Slot 5 then takes it:
// footballRight becomes 5 and afterFootballRight stays 3. Had slot 5 come while 3 still held the
// ball, 3 would have remained the holder.
void GameManager::ChangeFootBallRight(simfw::Frame& frame, int slot) noexcept {
  // Skipped when the ball is free, since copying -1 would lose the last holder, whom ComeInGoal
  // credits with a goal from a loose ball.
  if (footballRight >= 0) afterFootballRight = footballRight;
  if (slot < 0) {
    if (!canPickBall) {
      footballRight = -1;
      canPickBall = SimBool::From(true);
    }
    return;
  }
  if (!canPickBall) return;
  footballRight = slot;
  canPickBall = SimBool{};
  // The holder-change timer of the previous holder is never created, so starting it has no effect.
  if (afterFootballRight >= 0 && afterFootballRight != slot) {
    if (TimerManager* timers = TimerManager::GetInstance(frame)) {
      timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::FootBallRight, afterFootballRight));
    }
  }
}

}  // namespace Sim
