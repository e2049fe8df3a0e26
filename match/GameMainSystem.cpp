#include "match/GameMainSystem.h"

#include <spdlog/spdlog.h>

#include "framework/storage/DataManager.h"
#include "match/ScriptCall.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match {

void GameMainSystem::Awake() {
  instance_ = this;
  m_GameModel = FightType::NormalGame;
  const Corvane::DataManager* data = Corvane::DataManager::Instance;
  m_SceneName = data != nullptr ? data->GetStrData(kSceneNameKey, false) : std::string();
  if (m_SceneName.empty()) m_SceneName = "Court01_CD";
}

void GameMainSystem::LoadConfig() {
  GameGlobalConfig = engine::Resources::Load<GameConfig>(GameConfig::kResourceName);
  if (!GameGlobalConfig) {
    spdlog::error("未找到对象：{}", GameConfig::kResourceName);
    return;
  }
  const GameConfig& c = *GameGlobalConfig;
  limits_ = {c.CameraLimitEnable,
             c.CameraLimitNormalMinX,
             c.CameraLimitNormalMaxX,
             c.CameraLimitNormalMinZ,
             c.CameraLimitNormalMaxZ,
             c.CameraLimitRightMinX,
             c.CameraLimitRightMaxX,
             c.CameraLimitRightMinZ,
             c.CameraLimitRightMaxZ,
             c.CameraLimitRightSecondHalfMinX,
             c.CameraLimitRightSecondHalfMAXX,
             c.CameraLimitRightSecondHalfMinZ,
             c.CameraLimitRightSecondHalfMAXZ};
  engine::Physics::SetGravity({0.0f, -c.m_GlobalMass, 0.0f});
}

void GameMainSystem::StartGame(FightType gameModel) {
  m_GameModel = gameModel;
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) {
    camera->KillSequence();
    camera->isEnable = true;
    camera->SetCamera();
  }
  PlaceBall();
}

void GameMainSystem::StartGameAction() {
  m_CurState = false;
  PlaceBall();
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetCamera();
}

void GameMainSystem::ExecuteFunc() {
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetCarmeraMove();
  (void)CallScript("UIFightCtrl", "CallNative");
}

void GameMainSystem::QuitGameFunc() {
  spdlog::error("===================>退出游戏调用====================================================》");
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetOriginalCamera();
}

engine::Transform* GameMainSystem::Ball() const {
  const FootBallControllerComponent* ball = footBall.Get();
  return ball != nullptr ? ball->GetTransform() : nullptr;
}

const Presentation::CameraLimitConfig* GameMainSystem::CameraLimits() const {
  return GameGlobalConfig ? &limits_ : nullptr;
}

void GameMainSystem::PlaceBall() {
  FootBallControllerComponent* ball = footBall.Get();
  if (ball == nullptr || !GameGlobalConfig) return;
  ball->GetTransform()->SetPosition(GameGlobalConfig->FootBallPosInGame);
  ball->GetTransform()->SetEulerAngles(GameGlobalConfig->FootBallAngleInGame);
}

}  // namespace Match
