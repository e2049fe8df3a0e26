#pragma once
// The singleton with the match state: scores, who has the ball, phase flags, the player dictionary
// (0-based slot -> role entity), the goal history and the map's markers. Members in memory and
// serialised order; every value comes from the map's template, the start step overwrites the phase
// fields and allocates the collections.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/data/GameData.h"
#include "sim/io/ComeInGoalInfoData.h"
#include "sim/match/PenaltyZone.h"
#include "sim/match/RoleStandPosition.h"
#include "sim/match/SingletonMemo.h"
#include "sim/match/SpawnPosition.h"
#include "sim/record/Enums.h"
#include "sim/record/Record.h"
#include "sim/record/RecordHeap.h"

namespace Sim {

struct RoleBase;

struct GameManager {
  static constexpr std::string_view kPrototypeName = "GameManager_Prototype";

  std::int32_t CurPlayerId = 0;  // playerId of the role the ball was last bound to; 0 = none
  TeamFlag CurTeamFlag = TeamFlag::None;
  std::int32_t PrePlayerId = 0;  // the binder before it
  TeamFlag PreTeamFlag = TeamFlag::None;
  std::int32_t afterFootballRight = 0;  // 0-based slot of the last holder; -1 = none
  std::int32_t blueScore = 0;
  std::int32_t footballRight = 0;  // 0-based slot of the holder; -1 = the ball is free
  std::int32_t redScore = 0;
  HeapDictionary<std::int32_t, EntityHandle> playerEntityRefDic;
  SimBool canPickBall;  // the ball has no holder
  SimBool canTackles;
  SimBool gameOver;
  SimBool halfOver;  // ends are swapped
  SimBool openBall;  // the ball is in play
  SimBool readyOpenBall;
  TeamFlag openBallTeamFlag = TeamFlag::None;
  AssetRefGameData gameData;
  EntityHandle blueGoal;
  EntityHandle football;
  EntityHandle footballPos;  // the ball's kick-off spot
  EntityHandle redGoal;
  ComeInGoalInfoData comeInGoalInfoData;
  std::int32_t pad = 0;  // always zero
  PenaltyZoneEntityRef penaltyZoneEntityRef;
  SimVector3 s1;  // where the last kick started; read by no rule
  SpawnPosition spawnPosition;
  RoleStandPositionConfig roleStandPositionConfig;

  static constexpr auto Fields() {
    return std::make_tuple(
        F("CurPlayerId", &GameManager::CurPlayerId), F("CurTeamFlag", &GameManager::CurTeamFlag),
        F("PrePlayerId", &GameManager::PrePlayerId), F("PreTeamFlag", &GameManager::PreTeamFlag),
        F("afterFootballRight", &GameManager::afterFootballRight), F("blueScore", &GameManager::blueScore),
        F("footballRight", &GameManager::footballRight), F("redScore", &GameManager::redScore),
        F("playerEntityRefDic", &GameManager::playerEntityRefDic),
        F("canPickBall", &GameManager::canPickBall), F("canTackles", &GameManager::canTackles),
        F("gameOver", &GameManager::gameOver), F("halfOver", &GameManager::halfOver),
        F("openBall", &GameManager::openBall), F("readyOpenBall", &GameManager::readyOpenBall),
        F("openBallTeamFlag", &GameManager::openBallTeamFlag), F("gameData", &GameManager::gameData),
        F("blueGoal", &GameManager::blueGoal), F("football", &GameManager::football),
        F("footballPos", &GameManager::footballPos), F("redGoal", &GameManager::redGoal),
        F("comeInGoalInfoData", &GameManager::comeInGoalInfoData),
        F("penaltyZoneEntityRef", &GameManager::penaltyZoneEntityRef), F("s1", &GameManager::s1),
        F("spawnPosition", &GameManager::spawnPosition),
        F("roleStandPositionConfig", &GameManager::roleStandPositionConfig));
  }
  void ClearPointers(simfw::Frame& frame) noexcept { FreeHeap(frame, *this); }

  // The singleton; nullptr (logged) when the map carries none. Remembered (SingletonMemo): systems and
  // states ask for it all the time.
  [[nodiscard]] static GameManager* GetInstance(simfw::Frame& frame) noexcept {
    return RememberedSingleton<GameManager>(frame, SingletonMemo::GameManager, &LogMissing);
  }
  // The same, silent: for systems that also run on maps without a match.
  [[nodiscard]] static GameManager* FindInstance(simfw::Frame& frame) noexcept {
    return RememberedSingleton<GameManager>(frame, SingletonMemo::GameManager, []() noexcept {});
  }

  // Start values of a match; allocates the player dictionary, the goal history and the zones' lists.
  void Init(simfw::Frame& frame) noexcept;
  // Enters slot -> entity unless the slot already has an entry (then nothing changes). False for a
  // slot outside 0..19 (logged) and for a slot already present.
  bool AddPlayer(simfw::Frame& frame, EntityHandle entity, int slot) noexcept;
  // Removes the slot's entry if present.
  void DestoryPlayer(simfw::Frame& frame, int slot) noexcept;
  // The role entity of a slot, or none.
  [[nodiscard]] EntityHandle GetPlayer(const simfw::Frame& frame, int slot) const noexcept;

  // The spawn marker entity of a side: index 0 is its kick-off spot (the red one for RedTeam, the blue
  // one for any other flag), index i >= 1 the i-th entry of its RT list (formation None only). None
  // (logged) for another formation or an index outside the list.
  [[nodiscard]] EntityHandle GetSpawnMarker(simfw::Frame& frame, TeamFlag teamFlag,
                                            std::int32_t playerPosIndex, Formation formation) noexcept;

  // Puts a role on its spawn marker of `side` (position and rotation): the kick-off team's number 1
  // on the kick-off spot, taking and binding the ball; a missing marker (logged) leaves the role where
  // it is. Then moves a bound ball to the role's foot.
  void PlaceForKickOff(simfw::Frame& frame, RoleBase& role, TeamFlag side) noexcept;

  // The match's GameData; the defaults of a new asset when the map names none that is loaded.
  [[nodiscard]] const GameData& GetGameData(const simfw::Frame& frame) const noexcept;

  // Raises EventGameStartTimeline and answers the start-of-match scene's length (GameData's
  // timelineTime, logged, when the scene is missing).
  SimFixed PlayGameStartTimeline(simfw::Frame& frame) noexcept;

  // Play starts: the kick-off is taken and the ball is in play (EventOpenBall true).
  void RestartOpenBall(simfw::Frame& frame) noexcept;
  // Everything back for a kick-off: the ball free on its spot, every role on its spawn marker (ends
  // swapped after half time; the kick-off team's number 1 on the kick-off spot with the ball), in
  // Idle with full powers, its zone timers stopped.
  void ResetOpenBall(simfw::Frame& frame) noexcept;
  // The countdown has ended: the kick-off taker passes to the nearest team-mate, then play starts.
  void AutoRestartOpenBall(simfw::Frame& frame) noexcept;
  // A half has ended: play stops, the areas are cleared, every role goes Idle; after the first half
  // the ends swap (EventHalfOver), after the second the match is over (EventGameOver).
  void GameOverOrHalfOver(simfw::Frame& frame) noexcept;
  // Chooses and announces the celebration after a goal; answers its length in seconds.
  SimFixed PlayRoleTimeline(simfw::Frame& frame) noexcept;

  // A goal credited to `team` (called on verified ticks): ignored unless the ball is in play and the
  // match is not over. Play stops, the scorer (holder, else last holder) and an assist by the
  // previous binder are reported, the score and the next kick-off side change, GameTime pauses and
  // the goal pause starts; the goal history gets the scorer, the time left and the own-goal mark.
  void ComeInGoal(simfw::Frame& frame, TeamFlag team) noexcept;

  // While the ball is in play, asks the red zone and then the blue zone to eject the role.
  void OutPenaltyZone(simfw::Frame& frame, EntityHandle role) noexcept;

  // Records a change of holder: slot >= 0 takes a free ball, slot < 0 frees a held one.
  void ChangeFootBallRight(simfw::Frame& frame, int slot) noexcept;

 private:
  static void LogMissing() noexcept;
};

}  // namespace Sim
