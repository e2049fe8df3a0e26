#pragma once
// The client's scene system of the court scenes (not the simulation's system of that name): it loads
// "GameConfig" and sets the global gravity from it at its first frame, remembers the scene to show
// (the player's stored "SceneName", "Court01_CD" when none) and starts and quits the offline court
// match: the lobby display models of both sides (roleMains, npcs) put to idle and to their slots,
// the follow camera, the ball and the goal net's see-through level. It is the offline scene the
// presentation reads (MatchSceneLink::Offline): the camera rectangles of its GameConfig, no lead
// role (that is the offline move joystick's), and the court the frame-sync ball is placed by
// (CourtBallPlacement). Every field and operation is the scripts'; `Start` runs the first-frame step
// again. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "match/config/GameConfig.h"
#include "match/framesync_ball/CourtBallPlacement.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation {
class CameraSmoothFollow;
}
namespace Lobby {
class RoleCtrl;
}
namespace FrameSync {
class Joystick;
}

namespace Match {

class FootBallControllerComponent;
class NetScripts;

enum class FightType : std::int32_t { NormalGame = 1, OneVSOne = 2, MatchingGame = 3 };

class GameMainSystem final : public engine::Behaviour,
                             public Presentation::MatchSceneLink,
                             public CourtBallPlacement {
 public:
  static constexpr const char* kSceneNameKey = "SceneName";
  // The scene object whose NetScripts SetWangZi takes when m_Nets is unset.
  static constexpr const char* kNetObjectName = "Net_Parent";

  using Roles = std::vector<engine::Ref<Lobby::RoleCtrl>>;

  GameMainSystem() : MatchSceneLink(Kind::Offline) {}

  // The last created system; null once it is destroyed.
  [[nodiscard]] static GameMainSystem* Instance() noexcept { return instance_.Get(); }

  std::shared_ptr<GameConfig> GameGlobalConfig;
  engine::Ref<Presentation::CameraSmoothFollow> cameraSmoothFollow;
  engine::Ref<FootBallControllerComponent> footBall;
  // The own and the opposing display models; npcs is none (not empty) when the scripts gave none.
  Roles roleMains;
  std::optional<Roles> npcs;
  engine::Ref<FrameSync::Joystick> joystickObj;
  bool m_CurState = false;
  std::string m_SceneName;
  FightType m_GameModel = FightType::NormalGame;
  engine::Ref<NetScripts> m_Nets;
  engine::Ref<engine::GameObject> foot;
  engine::Ref<Lobby::RoleCtrl> m_ShowRole;

  // The first-frame step: GameGlobalConfig from the built-in resources (logged when missing), then
  // the gravity (0, -m_GlobalMass, 0).
  void LoadConfig();
  // m_GameModel; every model idle; the follow camera's tween stopped, the camera on and placed
  // (SetCamera); the models at their slots; the ball at its in-match place.
  void StartGame(FightType gameModel);
  // m_CurState false; every model idle and at its slot; the ball at its place; the camera placed.
  void StartGameAction();
  // Each own model's machine to Idle, and the opponent of the same index when there is one (an
  // opponent past the own models' count is left as it is). Models that are gone are skipped.
  void SetAllIdle();
  // Hands each model its configured slot (RoleCtrl::SetPostion): NormalGame the own models the
  // friendly slots and up to three opponents the NPC slots, OneVSOne one of each slot 2, other
  // games nothing. Nothing before the configuration is loaded.
  void SetRoleOriginalPos();
  void SetRoleInfo() { SetRoleOriginalPos(); }
  // The own models when given; the opponents when given (none when the list is empty); then
  // SetRoleOriginalPos.
  void SetRoleInfo(const std::optional<Roles>& mainRoles, const std::optional<Roles>& npcRoles);
  // The follow camera's tour, then UIFightCtrl.CallNative.
  void ExecuteFunc();
  // The follow camera back to its first pose; the models at their slots.
  void QuitGameFunc();
  // The goal net's see-through level (NetScripts::TransparencySet); m_Nets is taken from the scene
  // object "Net_Parent" when unset. Nothing without a net.
  void SetWangZi(float num);
  void SetCamera() {}

  // MatchSceneLink
  [[nodiscard]] engine::Transform* Ball() const override;
  [[nodiscard]] engine::Transform* LeadRole() const override { return nullptr; }
  [[nodiscard]] int LeadRoleTeam() const override { return 1; }
  [[nodiscard]] bool IsFirstHalf() const override { return true; }
  [[nodiscard]] bool LeftGoalIsBlue() const override { return false; }
  [[nodiscard]] const Presentation::CameraLimitConfig* CameraLimits() const override;

  // CourtBallPlacement: GameConfig's FootBallPosInGame, turned by FootBallAngleInGame.
  [[nodiscard]] std::optional<Pose> BallPlaceInGame() const override;

 protected:
  void Awake() override;
  void Start() override { LoadConfig(); }

 private:
  void PlaceBall();

  static inline engine::Ref<GameMainSystem> instance_;
  Presentation::CameraLimitConfig limits_;
};

}  // namespace Match
