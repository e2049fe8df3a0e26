#pragma once
// The client's scene system of the court scenes (not the simulation's system of that name): it loads
// "GameConfig" and sets the global gravity from it at its first frame, remembers the scene to show
// (the player's stored "SceneName", "Court01_CD" when none) and starts and quits the offline court
// match with the follow camera and the ball. It is the offline scene the presentation reads
// (MatchSceneLink::Offline): the camera rectangles of its GameConfig, no lead role (that is the
// offline move joystick's). Every field and operation is the scripts'; `Start` runs the first-frame
// step again. The lobby's role models (roleMains, npcs, m_ShowRole), the offline joystick and the goal
// net are not held here (their components belong to other parts of the client). Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "match/config/GameConfig.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "presentation/scene/MatchSceneLink.h"

namespace Presentation {
class CameraSmoothFollow;
}

namespace Match {

class FootBallControllerComponent;

enum class FightType : std::int32_t { NormalGame = 1, OneVSOne = 2, MatchingGame = 3 };

class GameMainSystem final : public engine::Behaviour, public Presentation::MatchSceneLink {
 public:
  static constexpr const char* kSceneNameKey = "SceneName";

  GameMainSystem() : MatchSceneLink(Kind::Offline) {}

  // The last created system; null once it is destroyed.
  [[nodiscard]] static GameMainSystem* Instance() noexcept { return instance_.Get(); }

  std::shared_ptr<GameConfig> GameGlobalConfig;
  engine::Ref<Presentation::CameraSmoothFollow> cameraSmoothFollow;
  engine::Ref<FootBallControllerComponent> footBall;
  bool m_CurState = false;
  std::string m_SceneName;
  FightType m_GameModel = FightType::NormalGame;
  engine::Ref<engine::GameObject> foot;

  // The first-frame step: GameGlobalConfig from the built-in resources (logged when missing), then
  // the gravity (0, -m_GlobalMass, 0).
  void LoadConfig();
  // m_GameModel; the follow camera's tween stopped, the camera on and placed (SetCamera); the ball at
  // its in-match place.
  void StartGame(FightType gameModel);
  // m_CurState false; the ball at its place; the camera placed.
  void StartGameAction();
  // The follow camera's tour, then UIFightCtrl.CallNative.
  void ExecuteFunc();
  // The follow camera back to its first pose.
  void QuitGameFunc();
  void SetCamera() {}

  // MatchSceneLink
  [[nodiscard]] engine::Transform* Ball() const override;
  [[nodiscard]] engine::Transform* LeadRole() const override { return nullptr; }
  [[nodiscard]] int LeadRoleTeam() const override { return 1; }
  [[nodiscard]] bool IsFirstHalf() const override { return true; }
  [[nodiscard]] bool LeftGoalIsBlue() const override { return false; }
  [[nodiscard]] const Presentation::CameraLimitConfig* CameraLimits() const override;

 protected:
  void Awake() override;
  void Start() override { LoadConfig(); }

 private:
  // The ball at GameConfig's FootBallPosInGame, turned by FootBallAngleInGame.
  void PlaceBall();

  static inline engine::Ref<GameMainSystem> instance_;
  Presentation::CameraLimitConfig limits_;
};

}  // namespace Match
