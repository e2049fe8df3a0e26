#pragma once
// RoleManager: the view of one hero on its animated model. Once bound to its role (Init) it plays
// the state the simulation reports for its player (EventFSMAnimator) on the model's animator state
// machine, reports the role's stamina to the scripts every frame (UIPhysicalPowerPanel, and the
// give-me-ball charge for the local player's role: UIFightPanel), colours the model's outline by
// team, and offers the flag and stamina-bar operations the event bridge runs on every ball-holder
// report. The role's data is read from the running match's verified frame; an entity that has left
// it is skipped. Main thread only.
//
// Model layout: an Animator on the model object; children from index 1 on each with a renderer
// whose material has "_HaloOutlineColor" and "_HaloOutlineWidth".
#include <cstdint>
#include <memory>
#include <string_view>

#include "match/animator/AnimatedRole.h"
#include "match/animator/FSMAnimatorManagerBase.h"
#include "match/bus/MatchBusPayloads.h"
#include "match/services/SimEventSubscription.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "sim/io/Events.h"
#include "sim/match/RoleBase.h"

namespace Match {

class RoleManager : public engine::Behaviour, public AnimatedRole {
 public:
  // The outline properties of the models' (and the ball's) materials, and the width when shown.
  static constexpr std::string_view kOutlineColorProperty = "_HaloOutlineColor";
  static constexpr std::string_view kOutlineWidthProperty = "_HaloOutlineWidth";
  static constexpr float kOutlineWidth = 0.02f;
  static constexpr engine::Color kTeamColor{40.0f / 255.0f, 170.0f / 255.0f, 40.0f / 255.0f, 1.0f};
  static constexpr engine::Color kEnemyColor{170.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1.0f};
  static constexpr float kGiveMeBallMaxPower = 10.0f;

  RoleManager() : events_(this) {}

  bool initEntityView = false;
  Sim::PlayerSlot playerRef{};
  simfw::EntityHandle entityRef{};
  std::int32_t playerId = 0;
  Sim::RoleTypeEnum roleTypeEnum = Sim::RoleTypeEnum::FootBall;
  Sim::RoleStandPositionEnum roleStandPositionEnum = Sim::RoleStandPositionEnum::None;
  std::shared_ptr<FSMAnimatorManagerBase> fSMAnimatorManager;
  Sim::TeamFlag teamFlag = Sim::TeamFlag::None;
  std::int32_t teamIndex = 0;
  // On the local player's view only: the nearest team-mate and opponent whose flags are shown.
  engine::Ref<RoleManager> minTeamRoleManager, minEnemyRoleManager;

  // Binds the view to its role: stores the five values, copies team flag and index from the role's
  // RoleBase in the verified frame (kept when it is not there) and marks the view initialised.
  void Init(Sim::PlayerSlot slot, simfw::EntityHandle entity, std::int32_t id, Sim::RoleTypeEnum type,
            Sim::RoleStandPositionEnum standPosition);
  // The role's RoleBase in the running match's verified frame; null when no match runs or the
  // entity is not in it.
  [[nodiscard]] const Sim::RoleBase* roleBase() const noexcept;

  // EventFSMAnimator: plays the state when it is this initialised view's player's.
  void UpdateAnimator(const Sim::EventFSMAnimator& event);
  // PVPRoleManager.InitOpenBallCamera().
  void InitCamera();
  void SetRoleFlagColorOutLine(bool isEnemy);
  void ShowRoleFlagColorOutLine(bool show);

  // Bus 10111 / 10112 with a new record.
  static void ShowLocalTeamFlag(bool show, LocalTeamFlagType type);
  static void ShowTeamFlag(bool show, TeamFlagType type, std::int32_t id);
  // Run on every ball-holder report, in this order, with the local player's view and the holder's
  // player id (0: the ball is free).
  static void UpdateLocalTeamFlag(RoleManager& local, std::int32_t holderId);
  static void UpdateTeamFlag(RoleManager& local, std::int32_t holderId);
  static void UpdatePhysicsShow(RoleManager& local, std::int32_t holderId);
  static void UpdateChangeTeamFlag(RoleManager* previous, RoleManager* next, TeamFlagType type);

  [[nodiscard]] std::int32_t RolePlayerId() const noexcept override { return playerId; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  // Calls f(material) for the outline material of every model child from index 1 on.
  template <class F>
  void ForEachOutline(F&& f);
  void ReportStamina();

  SimEventSubscription events_;
};

}  // namespace Match
