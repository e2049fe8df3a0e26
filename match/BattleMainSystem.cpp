/*
 * Holds the battle scene's shared objects and flags and gives the scripts one place to drive them:
 * joining and leaving a room, placing the ball, switching cameras, colliders and the net, and
 * slowing time. Awake publishes the instance, loads the configuration and installs the frame-sync
 * hub; Start launches a routine that waits for the game manager before it looks up the net. Update
 * moves the coroutines on and restores a stopped time scale, so both depend on this component
 * being updated.
 */
#include "match/BattleMainSystem.h"

#include <algorithm>
#include <cctype>

#include <spdlog/spdlog.h>

#include "framesync/SyncNetConfig.h"
#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framesync/wallhit/WallHit.h"
#include "framework/netstatus/CheckNetWork.h"
#include "framework/network/SimConnection.h"
#include "framework/resources/GameManager.h"
#include "framework/routines/InvokeManager.h"
#include "match/GameMainSystem.h"
#include "match/LocalDataManager.h"
#include "match/ScriptCall.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/config/FootballerConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "net/BattleNetWorkSocket.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/RenderSettings.h"
#include "platform/postfx/PostProcessProfile.h"
#include "platform/postfx/PostProcessingBehaviour.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/effects/EffectObjectBehaviours.h"

namespace Match {

// The flag lives in the battle socket class and not here, so both accessors work without a hub
// instance.
bool BattleMainSystem::IsGameing() noexcept { return Corvane::BattleNetWorkSocket::MatchPlaying(); }

void BattleMainSystem::SetIsGameing(bool gameing) noexcept { Corvane::BattleNetWorkSocket::SetMatchPlaying(gameing); }

void BattleMainSystem::StartGame(std::int32_t fightType) {
  m_GameModel = fightType;
  if (Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get()) {
    // The running camera sequence is ended before following is switched on, so the two do not both
    // move the camera.
    camera->KillSequence();
    camera->isEnable = true;
  }
}

void BattleMainSystem::StartGame(std::int32_t battleServerRegin, const std::string& battleRoomName) {
  Corvane::SimConnection* connection = Corvane::SimConnection::Instance();
  // Both the connection and its screens are required before anything is changed, so giving up here
  // leaves the stored region and room as they were.
  if (connection == nullptr || connection->Screens() == nullptr) {
    spdlog::error("StartGame: no relay connection is hosted; the join is given up");
    return;
  }
  connection->ResumeRoom();
  // Stored before connecting, so the script that joins can read them; they stay stored when the
  // connection then fails.
  if (LocalDataManager* data = LocalDataManager::instance()) {
    data->battleServerRegin = battleServerRegin;
    data->battleRoomName = battleRoomName;
  }
  // The join script is called only after Connect has reported success.
  if (!connection->Connect(battleServerRegin)) {
    spdlog::error("StartGame: cannot connect to battle server region {}; the join is given up", battleServerRegin);
    return;
  }
  (void)CallScript("PVPRoleManager", "JoinGame");
}

void BattleMainSystem::StopGame() {
  Corvane::SimConnection* connection = Corvane::SimConnection::Instance();
  // Only the relay client is disconnected here; OverGame calls Leave instead.
  if (connection != nullptr && connection->HasRelayClient()) connection->Disconnect();
}

void BattleMainSystem::OverGame() {
  if (Corvane::SimConnection* connection = Corvane::SimConnection::Instance()) connection->Leave();
}

void BattleMainSystem::PlaceFootBall(engine::Vector3 position, engine::Vector3 euler) {
  FootBallControllerComponent* ball = footBall.Get();
  // The ball is placed through its parent, so a ball without one is left where it is.
  engine::Transform* parent = ball != nullptr ? ball->GetTransform()->Parent() : nullptr;
  if (parent == nullptr) return;
  parent->SetPosition(position);
  parent->SetEulerAngles(euler);
  // Play moves the ball away from its parent. With a local offset of (3, 0, 1), moving the parent
  // alone would leave the ball off the spot by that much; zeroing it puts the ball exactly there.
  ball->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
}

void BattleMainSystem::SetFootBall() {
  const GameMainSystem* system = GameMainSystem::Instance();
  if (system == nullptr || !system->GameGlobalConfig) return;
  PlaceFootBall(system->GameGlobalConfig->FootBallDaiQiuPosInGame,
                system->GameGlobalConfig->FootBallDaiQiuAngleInGame);
}

void BattleMainSystem::SetMainCityFootBallPositionAndAngle() {
  const GameMainSystem* system = GameMainSystem::Instance();
  if (system == nullptr || !system->GameGlobalConfig) return;
  PlaceFootBall(system->GameGlobalConfig->FootBallPosInMainCity,
                system->GameGlobalConfig->FootBallAngleInMainCity);
}

namespace {

void TagWithActiveChildren(engine::GameObject* goal, const std::string& tag) {
  if (goal == nullptr) return;
  // Tagged by itself first, so the goal gets the tag whatever the search below it returns.
  goal->SetTag(tag);
  for (engine::Transform* below : goal->GetComponentsInChildren<engine::Transform>())
    below->GetGameObject()->SetTag(tag);
}

}  // namespace

void BattleMainSystem::SetQiuMenTag(const std::string& leftTag, const std::string& rightTag) {
  const FrameSync::PhysicsSyncNetManager* physics = physicsSyncNetManager.Get();
  if (physics == nullptr) {
    spdlog::error("SetQiuMenTag: the battle scene has no PhysicsSyncNetManager");
    return;
  }
  TagWithActiveChildren(physics->GetPhysicsSyncNetObject(kLeftGoalObject), leftTag);
  TagWithActiveChildren(physics->GetPhysicsSyncNetObject(kRightGoalObject), rightTag);
}

void BattleMainSystem::SetCameraPro(bool state) {
  const Presentation::CameraSmoothFollow* camera = cameraSmoothFollow.Get();
  postfx::PostProcessingBehaviour* post = camera != nullptr ? camera->m_PostProcessing.Get() : nullptr;
  // Uses the profiles loaded in Awake: true selects the main city's, false the role selection's.
  if (post != nullptr) post->SetProfile(state ? m_MainCityCameraPro : m_SelectCameraPro);
}

void BattleMainSystem::SetFog(bool fog) { engine::RenderSettings::SetFog(fog); }

void BattleMainSystem::SetCelebrateCamera(bool IsCelebrate) {
  if (m_CelebrateCamera) m_CelebrateCamera->SetActive(IsCelebrate);
}

void BattleMainSystem::SetInShoot(bool IsShow) {
  // Repeated writes of the same value are dropped, so inShootWrites_ counts real changes: starting
  // from false, the writes true, true, false add 2.
  if (isInShoot_ == IsShow) return;
  isInShoot_ = IsShow;
  ++inShootWrites_;
}

void BattleMainSystem::Check() { engine::Application::Quit(); }

void BattleMainSystem::SetmOpenBallCollider(bool state) {
  if (m_OpenBallCollider) m_OpenBallCollider->SetActive(state);
}

void BattleMainSystem::SetOccupation(std::int32_t /*occipationType*/) {}

void BattleMainSystem::SetOccupationActive(bool b1, bool b2, bool b3) {
  if (m_QianFengHouWeiCollider) m_QianFengHouWeiCollider->SetActive(b1);
  if (m_ZhongFengCollider1) m_ZhongFengCollider1->SetActive(b2);
  if (m_ZhongFengCollider2) m_ZhongFengCollider2->SetActive(b3);
}

void BattleMainSystem::SetSunLightShadow(bool state) {
  if (m_SunLight) m_SunLight->SetShadows(state ? engine::LightShadows::Soft : engine::LightShadows::None);
}

// Zero hides the net mesh and rewinds the first net's animation, so that it starts from the
// beginning when shown again; any other value only shows the mesh.
void BattleMainSystem::SetFootBallNetMaterial(float num) {
  if (m_FootBallNetMesh) m_FootBallNetMesh->GetGameObject()->SetActive(num != 0.0f);
  if (num != 0.0f) return;
  const auto* objects = m_footballSceneObjectManagerObj
                            ? m_footballSceneObjectManagerObj->GetComponent<FootballSceneObjectManager>()
                            : nullptr;
  engine::GameObject* net =
      objects != nullptr && !objects->footballNet.empty() ? objects->footballNet.front().Get() : nullptr;
  if (auto* animation = net != nullptr ? net->GetComponent<Presentation::MastAnimation>() : nullptr)
    animation->currentPlayTime = 0.0f;
}

namespace {

// The cast matters: isalnum is undefined for negative values, which a plain char can hold for
// bytes above 127.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }
// Empty parts are refused explicitly, since all_of is true for an empty range.
bool IsWord(std::string_view part) { return !part.empty() && std::all_of(part.begin(), part.end(), IsWordChar); }

}  // namespace

// The address form the scripts' sign-up accepts: name[.part...]@host.[...]tld, the top level of 2 to 5
// word characters, blanks around it allowed; the name's first part may hold '-'.
bool BattleMainSystem::CheckIsEmail(std::string_view email) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!email.empty() && blank(email.front())) email.remove_prefix(1);
  while (!email.empty() && blank(email.back())) email.remove_suffix(1);
  // Splits at the first '@'. A second one lands in the host, where the word test refuses it.
  const std::size_t at = email.find('@');
  if (at == std::string_view::npos) return false;
  std::string_view name = email.substr(0, at);
  std::string_view host = email.substr(at + 1);
  // Without a dot, find gives npos and substr takes the whole name.
  const std::string_view first = name.substr(0, name.find('.'));
  if (first.empty() || !std::all_of(first.begin(), first.end(), [](char c) { return IsWordChar(c) || c == '-'; }))
    return false;
  // What is left here is empty or starts with a dot. For "a.b" the loop drops the dot and tests
  // "b"; "a..b" and "a." both yield an empty part and are refused.
  for (name.remove_prefix(first.size()); !name.empty();) {
    name.remove_prefix(1);  // the '.'
    const std::string_view part = name.substr(0, name.find('.'));
    if (!IsWord(part)) return false;
    name.remove_prefix(part.size());
  }
  const std::size_t lastDot = host.rfind('.');
  if (lastDot == std::string_view::npos) return false;
  const std::string_view top = host.substr(lastDot + 1);
  if (top.size() < 2 || top.size() > 5 || !IsWord(top)) return false;
  // The slice keeps its last dot, so every round finds one and dot + 1 never passes the end. For
  // "a.b.com" the slice is "a.b.", tested as "a" and then "b"; for ".com" it is ".", whose empty
  // part is refused.
  for (std::string_view rest = host.substr(0, lastDot + 1); !rest.empty();) {
    const std::size_t dot = rest.find('.');
    if (!IsWord(rest.substr(0, dot))) return false;
    rest.remove_prefix(dot + 1);
  }
  return true;
}

void BattleMainSystem::SetTimeScale(float scale, float timer) {
  // Zero means "use the hub's own setting" for either argument, so a full stop comes from
  // m_TimeScale being zero or from a negative scale.
  if (scale == 0.0f) scale = m_TimeScale;
  if (timer == 0.0f) timer = m_ScaleTime;
  engine::Time::SetTimeScale(scale);
  if (scale <= 0.0f) {
    // Scaled time stands still at scale zero, so Update counts this down in unscaled seconds. A
    // negative value means nothing is pending. With 0.5 s left, a new request for 2 s keeps 0.5:
    // the earlier end wins.
    unscaledRestoreIn_ = unscaledRestoreIn_ < 0.0f ? timer : std::min(unscaledRestoreIn_, timer);
    return;
  }
  Corvane::InvokeManager* invoke = Corvane::InvokeManager::Instance();
  if (invoke == nullptr) {
    spdlog::error("SetTimeScale: no InvokeManager to restore the time scale; it stays {}", scale);
    return;
  }
  // Made on first use and then kept for later calls. It restores the scale to 1, not to the value
  // before the call.
  if (!restoreTimeScale_) restoreTimeScale_ = [](engine::GameObject*) { engine::Time::SetTimeScale(1.0f); };
  invoke->InvokeFunction(timer, restoreTimeScale_, GetGameObject());
}

void BattleMainSystem::Awake() {
  // Set first, so whatever runs later in this method can already reach the hub through the
  // instance.
  instance_ = this;
  battleRolePosConfig = GetComponent<BattleRolePosConfig>();
  syncNetConfig = GetComponent<FrameSync::SyncNetConfig>();
  // The member has the same name as its type, so the type must be written with Match:: here.
  FootballerConfig = engine::Resources::Load<Match::FootballerConfig>(Match::FootballerConfig::kResourceName);
  m_SelectCameraPro = engine::Resources::Load<postfx::PostProcessProfile>(kSelectRoleProfile);
  m_MainCityCameraPro = engine::Resources::Load<postfx::PostProcessProfile>(kMainCityProfile);
  // Installed after the configuration is loaded, so the frame-sync path does not see this hub with
  // its configuration still unset.
  frameSyncHub_.Install();
  gameIsPause = false;
  gameIsForce = false;
}

void BattleMainSystem::Start() {
  if (engine::GameObject* gui = engine::GameObject::Find("GUICamera")) m_GUICamera = gui->GetComponent<engine::Camera>();
  // The handle is kept so that OnDestroy can stop the routine if the wait has not ended by then.
  startRoutine_ = Custom::Tools::Coroutine::CoroutineManager::Instance().Start(StartRoutine(this));
}

void BattleMainSystem::Update() {
  // Moves the shared coroutines on once per update, the wait begun in Start included.
  Custom::Tools::Coroutine::CoroutineManager::Instance().UpdateCoroutine();
  Corvane::CheckNetWork::Instance().PingNetAddress();
  // A 0.5 s stop at 0.2 s per frame runs 0.3, 0.1, -0.1 and ends on the third frame. The field is
  // then set back to -1, so the restore happens once.
  if (unscaledRestoreIn_ >= 0.0f) {
    unscaledRestoreIn_ -= engine::Time::UnscaledDeltaTime();
    if (unscaledRestoreIn_ <= 0.0f) {
      unscaledRestoreIn_ = -1.0f;
      engine::Time::SetTimeScale(1.0f);
    }
  }
}

void BattleMainSystem::OnDestroy() { Custom::Tools::Coroutine::CoroutineManager::Instance().Stop(startRoutine_); }

// Takes the reference by value, because the coroutine keeps its own copy across yields; the hub
// may be destroyed during the wait and is tested before use.
Custom::Tools::Coroutine::Enumerator BattleMainSystem::StartRoutine(engine::Ref<BattleMainSystem> hub) {
  while (Corvane::GameManager::instance == nullptr || !Corvane::GameManager::instance->init) co_yield nullptr;
  if (hub) hub->FindNet();
}

void BattleMainSystem::FindNet() {
  m_FootballNet = engine::GameObject::Find("SM_FootballNet");
  // A scene without the net keeps its other net fields unset, and SetFootBallNetMaterial skips
  // those.
  if (!m_FootballNet) return;
  m_FootBallNetMesh = m_FootballNet->GetComponent<engine::MeshRenderer>();
  m_HitShield = m_FootballNet->GetComponent<FrameSync::hitShield>();
  m_footballSceneObjectManagerObj = engine::GameObject::FindWithTag("FootballGround");
  // Comes last, because it uses the mesh and the scene object manager found above; the net
  // therefore starts hidden with its animation rewound.
  SetFootBallNetMaterial(0.0f);
}

}  // namespace Match
