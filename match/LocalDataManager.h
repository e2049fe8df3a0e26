#pragma once
// The local player's match identity (team, index in the team, player id, hero type, stand
// position, formation), the relay region and room of the current match and the last half's score;
// and the bridge that turns the running match's events and the dropped-connection events of
// GameDispatcher into script calls: statistics, half time and game over, goal and celebration
// presentation, the kick-off camera, the stand-position lines and the automatic rejoin. One per
// battle scene; the scripts fill the identity before a match (InitGameData, SetFormation).
//
// Enabled, it listens to GameDispatcher 10005, 10006, 10011 and 10001 and to the simulation events
// of the running game; disabling removes the simulation handlers, destroying removes the bus
// listeners too. The rejoin after 10005 runs from a later frame update (never inside the bus
// dispatch), after a back-off that doubles from kFirstRejoinDelay to kLongestRejoinDelay while the
// joins keep failing and starts again once a match has started. Main thread only.
#include <any>
#include <cstdint>
#include <string>

#include "match/GameScore.h"
#include "platform/engine/Component.h"
#include "sim/record/Enums.h"

namespace Match {

class LocalDataManager : public engine::Behaviour {
 public:
  static constexpr float kFirstRejoinDelay = 0.25f;
  static constexpr float kLongestRejoinDelay = 4.0f;

  // The manager of the loaded battle scene; null once it is destroyed.
  [[nodiscard]] static LocalDataManager* instance() noexcept { return instance_.Get(); }

  Sim::TeamFlag teamFlag = Sim::TeamFlag::None;
  std::int32_t teamIndex = 0;  // 0..6 map to stand positions
  std::int32_t playerId = 0;
  Sim::RoleTypeEnum roleTypeEnum = Sim::RoleTypeEnum::FootBall;
  Sim::RoleStandPositionEnum roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
  Sim::Formation formation = Sim::Formation::None;
  std::int32_t battleServerRegin = 0;
  std::string battleRoomName;
  GameScore score;

  // `roleTypeEnum` is the server's hero type: 1 to 6 are Kestrovan heroes.
  void InitGameData(std::int32_t teamFlag, std::int32_t teamIndex, std::int32_t playerId, std::int32_t roleTypeEnum);
  void SetFormation(std::int32_t formation);
  // Shows the local player's first-half stand-position lines.
  void GameSceneLoadDone();
  // Dispatches 10109 with this player's team and stand position; `isHalfOver` tells whether the lines
  // are the first half's.
  void ShowOrHideStandPositionLine(bool isHalfOver, bool show) const;
  [[nodiscard]] static Sim::RoleTypeEnum GetRoleTypeEnum(std::int32_t serverRoleType) noexcept;
  [[nodiscard]] static Sim::RoleStandPositionEnum GetStandPositionEnum(std::int32_t teamIndex) noexcept;
  void OverGame(std::int32_t redScore, std::int32_t blueScore) const;
  void OutGame() const;

  [[nodiscard]] bool RejoinPending() const noexcept { return rejoinIn_ >= 0.0f; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnAutoReconnect(const std::any& payload);
  void OnServerLinkLost(const std::any& payload);
  void OnGameStart(const std::any& payload);
  void OnJoinGameSuccess(const std::any& payload);
  void SubscribeSimulationEvents();
  void StoreScore(std::int32_t redScore, std::int32_t blueScore);
  // The hub's half flag (the first half when there is no hub).
  [[nodiscard]] static bool FirstHalf() noexcept;

  static inline engine::Ref<LocalDataManager> instance_;
  float rejoinIn_ = -1.0f;  // seconds of unscaled frame time until the rejoin; < 0: none pending
  float nextRejoinDelay_ = kFirstRejoinDelay;
};

}  // namespace Match
