/*
 * Sets up the court around a match: it puts the role models and the ball in their places, resets
 * the follow camera and loads the court's configuration. Role places come from GameGlobalConfig,
 * so LoadConfig has to succeed before SetRoleOriginalPos moves a role. Which places are used
 * depends on m_GameModel, which Awake presets and StartGame replaces.
 */
#include "match/GameMainSystem.h"

#include <spdlog/spdlog.h>

#include "framework/storage/DataManager.h"
#include "lobby/views/RoleCtrl.h"
#include "match/ScriptCall.h"
#include "match/audience/NetScripts.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match {
namespace {

void ToIdle(const engine::Ref<Lobby::RoleCtrl>& role) {
  const Lobby::RoleCtrl* model = role.Get();
  if (model != nullptr && model->m_fsm) model->m_fsm->ChangeState(FrameSync::RoleState::Idle);
}

// An index past the end is skipped, so a list of two roles fills the first two places and leaves
// the third empty.
void Place(const GameMainSystem::Roles& roles, std::size_t index, engine::Vector3 position,
           engine::Vector3 euler) {
  if (index >= roles.size()) return;
  if (const Lobby::RoleCtrl* model = roles[index].Get()) model->SetPostion(position, euler);
}

}  // namespace

void GameMainSystem::Awake() {
  instance_ = this;
  m_GameModel = FightType::NormalGame;
  const Corvane::DataManager* data = Corvane::DataManager::Instance;
  m_SceneName = data != nullptr ? data->GetStrData(kSceneNameKey, false) : std::string();
  // Covers both a missing DataManager and a stored name that is empty.
  if (m_SceneName.empty()) m_SceneName = "Court01_CD";
}

void GameMainSystem::LoadConfig() {
  // The result is stored before it is checked, so a failed load also drops an earlier
  // configuration. CameraLimits and BallPlaceInGame then answer with nothing, while gravity keeps
  // its last value.
  GameGlobalConfig = engine::Resources::Load<GameConfig>(GameConfig::kResourceName);
  if (!GameGlobalConfig) {
    spdlog::error("未找到对象：{}", GameConfig::kResourceName);
    return;
  }
  const GameConfig& c = *GameGlobalConfig;
  // Filled by position, so the order has to follow the fields of CameraLimitConfig. This is a
  // copy: later changes to the configuration's limits show only after another LoadConfig.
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
  // The configuration gives the strength as a positive number pulling down: 9.8 becomes (0, -9.8,
  // 0). It applies to the engine's whole physics, not just the ball.
  engine::Physics::SetGravity({0.0f, -c.m_GlobalMass, 0.0f});
}

void GameMainSystem::StartGame(FightType gameModel) {
  // Stored first, because SetRoleOriginalPos below chooses the places by it.
  m_GameModel = gameModel;
  SetAllIdle();
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) {
    // The running tween is stopped before the camera is enabled and set, so that it cannot go on
    // moving the camera afterwards.
    camera->KillSequence();
    camera->isEnable = true;
    camera->SetCamera();
  }
  SetRoleOriginalPos();
  PlaceBall();
}

// Sets the court up again within the same match type: m_GameModel stays, and unlike StartGame it
// neither stops the camera's tween nor enables the camera.
void GameMainSystem::StartGameAction() {
  m_CurState = false;
  SetAllIdle();
  SetRoleOriginalPos();
  PlaceBall();
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetCamera();
}

void GameMainSystem::SetAllIdle() {
  for (std::size_t i = 0; i < roleMains.size(); ++i) {
    ToIdle(roleMains[i]);
    // The index check allows an opponents' list that is shorter than roleMains.
    if (npcs && i < npcs->size()) ToIdle((*npcs)[i]);
  }
}

void GameMainSystem::SetRoleOriginalPos() {
  if (!GameGlobalConfig) return;
  const GameConfig& c = *GameGlobalConfig;
  // Stands in for absent opponents, so Place skips them by its index check and needs no null case.
  const Roles noOpponents;
  const Roles& opponents = npcs ? *npcs : noOpponents;
  if (m_GameModel == FightType::NormalGame) {
    Place(roleMains, 0, c.FriendlyPostion1, c.FriendlyEulerAngle1);
    Place(roleMains, 1, c.FriendlyPostion2, c.FriendlyEulerAngle2);
    Place(roleMains, 2, c.FriendlyPostion3, c.FriendlyEulerAngle3);
    Place(opponents, 0, c.NPCPostion1, c.NPCEulerAngle1);
    Place(opponents, 1, c.NPCPostion2, c.NPCEulerAngle2);
    Place(opponents, 2, c.NPCPostion3, c.NPCEulerAngle3);
  } else if (m_GameModel == FightType::OneVSOne) {
    // One against one uses the second place of each side for the role at index 0. Match types
    // other than these two move nobody.
    Place(roleMains, 0, c.FriendlyPostion2, c.FriendlyEulerAngle2);
    Place(opponents, 0, c.NPCPostion2, c.NPCEulerAngle2);
  }
}

// An absent argument keeps the current list. An empty opponents' list removes the opponents, while
// an empty main list is stored as it is. The roles are placed again in each case, even if both
// arguments are absent.
void GameMainSystem::SetRoleInfo(const std::optional<Roles>& mainRoles,
                                 const std::optional<Roles>& npcRoles) {
  if (mainRoles) roleMains = *mainRoles;
  if (npcRoles) npcs = npcRoles->empty() ? std::nullopt : npcRoles;
  SetRoleOriginalPos();
}

void GameMainSystem::ExecuteFunc() {
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetCarmeraMove();
  (void)CallScript("UIFightCtrl", "CallNative");
}

void GameMainSystem::QuitGameFunc() {
  spdlog::error("===================>退出游戏调用====================================================》");
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) camera->SetOriginalCamera();
  SetRoleOriginalPos();
}

void GameMainSystem::SetWangZi(float num) {
  // The search by name is repeated on each call until a net is found, and then the found component
  // is reused.
  if (!m_Nets) {
    if (const engine::GameObject* net = engine::GameObject::Find(kNetObjectName))
      m_Nets = net->GetComponent<NetScripts>();
  }
  if (NetScripts* nets = m_Nets.Get()) nets->TransparencySet(num);
}

engine::Transform* GameMainSystem::Ball() const {
  const FootBallControllerComponent* ball = footBall.Get();
  return ball != nullptr ? ball->GetTransform() : nullptr;
}

// Null until a configuration is loaded, so the caller does not take unfilled limits for real ones.
// The pointer leads into this component and must not outlive it.
const Presentation::CameraLimitConfig* GameMainSystem::CameraLimits() const {
  return GameGlobalConfig ? &limits_ : nullptr;
}

std::optional<CourtBallPlacement::Pose> GameMainSystem::BallPlaceInGame() const {
  if (!GameGlobalConfig) return std::nullopt;
  return Pose{GameGlobalConfig->FootBallPosInGame, GameGlobalConfig->FootBallAngleInGame};
}

void GameMainSystem::PlaceBall() {
  if (FootBallControllerComponent* ball = footBall.Get()) ball->SetPosition();
}

}  // namespace Match
