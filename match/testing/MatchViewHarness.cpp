/*
 * Plays a whole match in one process for view tests. ViewMatch runs one game per player slot over
 * a shared local relay and hands the viewed one to the runner. ViewScene serves the views as their
 * MatchViewServices, with role models and a ball built here, while ScriptHost and BusRecorder give
 * a test the script state and a text log of dispatcher events. Each Step advances the other games,
 * then the viewed one, binds the roles its verified frame now holds, and last steps the engine.
 */
#include "match/testing/MatchViewHarness.h"

#include <any>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "match/HeadlessBattleScene.h"
#include "lobby/bindings/LobbyBindings.h"
#include "match/MatchScriptBinding.h"
#include "match/MatchTypes.h"
#include "match/bus/MatchBusPayloads.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/rendering/SkinnedMeshRenderer.h"
#include "platform/simfw/frame/AssetFile.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/match/GameManager.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"

namespace Match::Testing {
namespace {

engine::GameObject* Child(engine::GameObject* parent, std::string name) {
  return engine::GameObject::Create(std::move(name), parent->GetTransform());
}

// A child with a skinned mesh whose own material is of the outline shader.
void AddOutlinedMesh(engine::GameObject* parent, std::string name) {
  auto* renderer = Child(parent, std::move(name))->AddComponent<engine::SkinnedMeshRenderer>();
  renderer->SetSharedMaterial(std::make_shared<engine::Material>("Outline", engine::Shader::Find(kOutlineShaderName)));
}

// Null when the object has no skinned mesh; OutlineWidth then answers -1 and OutlineColor the
// clear color.
std::shared_ptr<engine::Material> MeshMaterial(const engine::GameObject& owner) {
  auto* renderer = owner.GetComponent<engine::SkinnedMeshRenderer>();
  return renderer != nullptr ? renderer->GetMaterial() : nullptr;
}

}  // namespace

ScriptHost::ScriptHost() {
  // The object may already be there from an earlier host; it is then used again, so the name stays
  // unique.
  if (engine::GameObject::Find(Corvane::Facade::kManagerObjectName) == nullptr)
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
  // Stored before AddManager, so the manager finds the steps when it is added.
  Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, Lobby::BindLobbyScriptClasses,
                                         BindMatchScriptClasses};
  Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
}

std::string ScriptHost::Run(std::string_view code) {
  const ::lua::CallResult r = Corvane::LuaManager::lua->DoString(code);
  if (!r.ok) return "error: " + r.error.substr(0, r.error.find('\n'));
  return r.values.empty() ? "" : r.values[0].ToText();
}

namespace {
constexpr std::uint16_t kRecordedIds[] = {Corvane::DisPatcherCommonClass::m_ShowOrHideOpUI,
                                          Corvane::DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine,
                                          Corvane::DisPatcherCommonClass::m_ShowOrHideLocalTeamFlag,
                                          Corvane::DisPatcherCommonClass::m_ShowOrHideCurrentTeamFlag};

// Tries the payload types in turn, as any_cast on a pointer gives null for a mismatch.
// ShowOrHideOpUI with show set for player 7 reads as the id, then 1 7; a type not listed here ends
// in a question mark.
std::string Describe(std::uint16_t id, const std::any& payload) {
  const std::string head = std::to_string(id) + " ";
  if (const auto* p = std::any_cast<ShowOrHideOpUI>(&payload)) return head + std::to_string(p->show) + " " + std::to_string(p->playerId);
  if (const auto* p = std::any_cast<ShowOrHideGiveMeBallLine>(&payload))
    return head + std::to_string(p->show) + " " + std::to_string(p->playerId);
  if (const auto* p = std::any_cast<ShowOrHideLocalTeamFlag>(&payload))
    return head + std::to_string(p->show) + " " + std::to_string(static_cast<int>(p->type));
  if (const auto* p = std::any_cast<ShowOrHideTeamFlag>(&payload))
    return head + std::to_string(p->show) + " " + std::to_string(p->playerId) + " " + std::to_string(static_cast<int>(p->type));
  return head + "?";
}
}  // namespace

BusRecorder::BusRecorder() {
  for (std::uint16_t id : kRecordedIds) {
    // this and the address of the id table together name the listener; the destructor passes the
    // same pair with an empty handler to remove it.
    Corvane::GameDispatcher::Instance().AddEventListener(
        id, Corvane::GameDispatcher::OnActionHander(this, &kRecordedIds[0],
                                                    [this, id](const std::any& p) { records.push_back(Describe(id, p)); }));
  }
}

BusRecorder::~BusRecorder() {
  for (std::uint16_t id : kRecordedIds)
    Corvane::GameDispatcher::Instance().RemoveEventListener(id, Corvane::GameDispatcher::OnActionHander(this, &kRecordedIds[0], {}));
}

ViewScene::ViewScene(LocalPlayerIdentity identity) : local(identity), controller_(HeroAnimatorController()) {
  RegisterMatchTypes();
  SetCurrent(this);
}

ViewScene::~ViewScene() {
  // A scene installed after this one stays in place.
  if (Current() == this) SetCurrent(nullptr);
}

ViewScene::Role& ViewScene::AddRole(std::int32_t playerId) {
  auto role = std::make_unique<Role>();
  role->playerId = playerId;
  role->model = engine::GameObject::Create("Hero" + std::to_string(playerId));
  role->model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller_);
  Child(role->model, "Skeleton");
  for (int i = 1; i <= kOutlinedChildren; ++i) AddOutlinedMesh(role->model, "Mesh" + std::to_string(i));
  role->manager = role->model->AddComponent<RoleManager>();
  role->view = engine::GameObject::Create("RoleView" + std::to_string(playerId));
  Child(role->view, std::string(RoleInit::kModelParent));
  // The per-player flag canvas with its three flags, hidden until RoleInit binds it.
  engine::GameObject* flagCanvas = Child(Child(role->view, "TeamFlag"), "FlagCanvas");
  // Off while the component is added and its three flags are filled in, so nothing that runs on
  // activation finds them unset.
  flagCanvas->SetActive(false);
  role->flag = flagCanvas->AddComponent<UICanvasTeamFlagManager>();
  role->flag->selfTeamFlagObj = Child(flagCanvas, "Self");
  role->flag->myTeamFlagObj = Child(flagCanvas, "MyTeam");
  role->flag->otherTeamFlagObj = Child(flagCanvas, "Enemy");
  flagCanvas->SetActive(true);
  Child(role->view, "LocalOnly");
  // Comes after the model parent and the flags it works with; its Init is called later, by
  // BindNewRoles.
  role->init = role->view->AddComponent<RoleInit>();
  // Roles are held by pointer, so the reference returned stays good when later roles make the list
  // grow.
  roles.push_back(std::move(role));
  return *roles.back();
}

engine::GameObject* ViewScene::AddBall() {
  ball = engine::GameObject::Create("FootBall");
  ball->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller_);
  Child(ball, "Shadow");
  AddOutlinedMesh(ball, "BallMesh");
  ball->AddComponent<FootBallManager>();
  return ball;
}

ViewScene::Role* ViewScene::Find(std::int32_t playerId) {
  for (auto& role : roles) {
    if (role->playerId == playerId) return role.get();
  }
  return nullptr;
}

float ViewScene::OutlineWidth(const engine::GameObject& meshOwner) {
  const auto material = MeshMaterial(meshOwner);
  return material ? material->GetFloat("_HaloOutlineWidth") : -1.0f;
}

engine::Color ViewScene::OutlineColor(const engine::GameObject& meshOwner) {
  const auto material = MeshMaterial(meshOwner);
  return material ? material->GetColor("_HaloOutlineColor") : engine::Color::Clear();
}

RegisteredModel ViewScene::ModelAt(int index) const {
  // index must be at least 0 and below the number of roles; nothing checks it here.
  const Role& role = *roles[static_cast<std::size_t>(index)];
  return {role.playerId, role.model};
}

engine::GameObject* ViewScene::Model(std::int32_t playerId) const {
  for (const auto& role : roles) {
    if (role->playerId == playerId) return role->model;
  }
  return nullptr;
}

simfw::EntityHandle ViewScene::EntityOf(const engine::GameObject& view) const {
  const auto found = entities_.find(&view);
  // An object that has no entry counts as not bound and gets the None handle.
  return found == entities_.end() ? simfw::EntityHandle::None() : found->second;
}

// One player's session: sends its join data at the start and its slot's input every tick.
struct ViewMatch::Session : simfw::SimCallbackListener {
  Session(simfw::SimGame& game, int redPlayers, InputSource input)
      : game(game), redPlayers(redPlayers), input(std::move(input)) {
    game.AddListener(this);
    game.Callbacks().Subscribe(this, [this](simfw::InputPollCallback& poll) {
      // this-> is needed to reach the members: the constructor's parameters have the same names,
      // are gone by the time the game polls, and input has been moved from. With no input source
      // the slot sends a default Sim::Input.
      const Sim::Input in = this->input ? this->input(poll.Player(), poll.Tick(), this->game.LatestFrame()) : Sim::Input{};
      poll.SetInput(in, simfw::kInputRepeatable);
    });
  }
  ~Session() override {
    // Both calls go to the game, so a session has to be destroyed before it.
    game.RemoveListener(this);
    game.Callbacks().Unsubscribe(this);
  }
  void OnGameStart(simfw::SimGame& g) override {
    for (int slot : g.GetLocalPlayers()) g.SendPlayerData(slot, Sim::Bots::JoinDataForTeams(slot, redPlayers));
  }

  simfw::SimGame& game;
  int redPlayers;
  InputSource input;
};

ViewMatch::ViewMatch(const Options& options)
    : players_(options.redPlayers + options.bluePlayers), viewedSlot_(options.viewedSlot) {
  const simfw::AssetTypes types = Sim::MatchData::MakeAssetTypes();
  (void)simfw::LoadAssets(Sim::MatchData::DefaultBytes(types), types, assets_);
  const simfw::SimSessionConfig config = Sim::MatchData::SessionConfig(players_, options.seed);
  // The relay's first tick comes from the config the games are built with, so a change of the
  // rollback window reaches both.
  relay_ = std::make_unique<simfw::LocalRelay>(simfw::LocalRelayConfig{.playerCount = players_, .firstTick = config.rollbackWindow});
  for (int slot = 0; slot < players_; ++slot) {
    // Each game has a single local slot: 2 red and 1 blue players make three games, for slots 0, 1
    // and 2, that meet over the one relay.
    games_.push_back(std::make_unique<simfw::SimGame>(config, Sim::MakeGameDefinition(config, assets_), *relay_,
                                                      std::vector<int>{slot}, options.relayDelay));
    // Attached before any Start below; a session that came later would miss OnGameStart and its
    // slot would send no join data.
    sessions_.push_back(std::make_unique<Session>(*games_.back(), options.redPlayers, options.input));
  }
  // Made before either scene, since views look for the running match through the default runner.
  runner_ = std::make_unique<simfw::SimRunner>(Viewed());
  // Without views the games run bare, and there is nothing for BindNewRoles to do.
  if (!options.views) {
    for (auto& game : games_) game->Start();
    return;
  }
  // The viewed session sends the same join data, so the scene's local identity agrees with the
  // player in the match.
  const Sim::RuntimePlayer me = Sim::Bots::JoinDataForTeams(viewedSlot_, options.redPlayers);
  if (options.battleScene) {
    battle_ = std::make_unique<HeadlessBattleScene>(IdentityOf(me));
    for (auto& game : games_) game->Start();
    return;
  }
  scene_ = std::make_unique<ViewScene>(IdentityOf(me));
  // Every slot gets its model ahead of time, under the player id from its join data; BindNewRoles
  // later matches entities to models by that id.
  for (int slot = 0; slot < players_; ++slot) scene_->AddRole(Sim::Bots::JoinDataForTeams(slot, options.redPlayers).playerId);
  scene_->AddBall();
  // The roles and the ball exist by now, so nothing the start raises finds them missing.
  for (auto& game : games_) game->Start();
}

ViewMatch::~ViewMatch() {
  // The order matters: the scenes go while the match still exists, the runner before the game it
  // was given, and the sessions before the games their destructors call. relay_ and assets_, which
  // the games were built on, are members and outlast this body.
  scene_.reset();
  battle_.reset();
  runner_.reset();
  sessions_.clear();
  games_.clear();
}

void ViewMatch::Step() {
  StepOthers();
  StepViewed();
}

void ViewMatch::StepOthers() {
  for (auto& game : games_) {
    // The viewed game is one of this list and is stepped by StepViewed; without the test it would
    // advance twice per Step.
    if (game.get() != &Viewed()) game->Step();
  }
}

void ViewMatch::StepViewed() {
  Viewed().Step();
  // Sits between the two steps, so a role that reached the verified frame just now is bound before
  // the engine runs its components.
  BindNewRoles();
  engine::Engine::Current().Step(1.0f / 30.0f);
}

void ViewMatch::BindNewRoles() {
  // The battle scene and a match without views have no scene_; once all roles are bound, the
  // dictionary is not walked again.
  if (!scene_ || AllBound()) return;
  // The cast serves the lookups below. Nothing here may write to the frame, or the viewed game
  // would part from the others.
  auto& frame = const_cast<simfw::Frame&>(Viewed().VerifiedFrame());
  const Sim::GameManager* manager = Sim::GameManager::GetInstance(frame);
  // The manager or its dictionary may not exist yet in early frames; a later step tries again.
  if (manager == nullptr || !manager->playerEntityRefDic.IsAllocated()) return;
  // Counted anew on each pass, roles bound earlier included: with two bound and a third just
  // arrived, it ends at 3.
  bound_ = 0;
  for (const auto& entry : frame.ResolveDictionary(manager->playerEntityRefDic)) {
    const auto* role = frame.GetComponent<Sim::RoleBase>(entry.value);
    ViewScene::Role* view = role != nullptr ? scene_->Find(role->playerId) : nullptr;
    // The player has no role component yet, or no model was made for its id; it is not counted.
    if (view == nullptr) continue;
    // A view already set up is counted but not bound twice. Bind goes before Init, so the entity
    // is known when Init runs.
    if (!view->manager->initEntityView) {
      scene_->Bind(*view, entry.value);
      (void)view->init->Init();
    }
    ++bound_;
  }
}

}  // namespace Match::Testing
