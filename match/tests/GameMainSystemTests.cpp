// The court's scene system: the scene it remembers, the configuration and gravity of its first
// frame, the offline scene the presentation reads, the court match the scripts start and quit, the
// display models they hand it and the goal net it makes see-through.
#include "match/GameMainSystem.h"

#include "framesync/bindings/FramesyncBinding.h"
#include "framesync/controls/Joystick.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "framework/storage/DataManager.h"
#include "lobby/views/RoleCtrl.h"
#include "match/MatchTypes.h"
#include "match/audience/NetScripts.h"
#include "match/config/DefaultMatchConfig.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "match/testing/MatchFixture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/physics/Physics.h"
#include "platform/engine/rendering/Material.h"
#include "platform/engine/rendering/Renderer.h"
#include "platform/engine/rendering/Shader.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/lua/Stack.h"
#include "presentation/cameras/CameraSmoothFollow.h"

namespace Match::testing {
namespace {

using engine::testing_support::LogCapture;

using FrameSync::RoleState;

// Adds the script classes and scene objects that the court tests share to the match fixture.
// Courts are created per test, because a court reads its remembered scene as it is created.
class GameMainSystemTest : public MatchFixture {
 protected:
  // The client binds the frame-sync path's classes after the match's; so does this state.
  GameMainSystemTest() {
    RegisterMatchTypes();
    FrameSync::BindFramesyncScriptClasses(*Corvane::LuaManager::lua);
  }
  GameMainSystem* Court() {
    return engine::GameObject::Create("GameMainSystem")->AddComponent<GameMainSystem>();
  }
  // Lends a C++ object to the scripts under a global name. Lua does not own it, so the scene
  // object must still exist whenever a script uses that name.
  template <class T>
  static void SetGlobal(const char* name, T* object) {
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Borrow(object));
  }
  // A lobby display model (animator, RoleCtrl, two children) in the middle of its show-off move.
  static Lobby::RoleCtrl* Model(const std::string& name) {
    // The animator needs the YanWu parameter, since ShowingOff reads that bool to tell whether the
    // move is playing.
    engine::AnimatorController::Definition definition;
    definition.parameters.push_back({.name = "YanWu", .type = engine::AnimatorControllerParameterType::Bool});
    definition.layers.push_back({.name = "Base Layer", .states = {{.name = "Stand"}}});
    engine::GameObject* model = engine::GameObject::Create(name);
    // Inactive while it is put together, so that the controller and both children are in place
    // when RoleCtrl wakes. ShowOff comes after activation because it needs the state machine to
    // exist.
    model->SetActive(false);
    model->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(
        std::make_shared<engine::AnimatorController>("Hero", std::move(definition)));
    engine::GameObject::Create("Mesh", model->GetTransform());
    engine::GameObject::Create("Parent", model->GetTransform());
    auto* ctrl = model->AddComponent<Lobby::RoleCtrl>();
    model->SetActive(true);
    ShowOff(*ctrl);
    return ctrl;
  }
  static void ShowOff(const Lobby::RoleCtrl& model) { model.m_fsm->ChangeState(RoleState::YanWu); }
  static RoleState State(const Lobby::RoleCtrl& model) { return model.m_fsm->CurrRoleStateEnum(); }
  static bool ShowingOff(const Lobby::RoleCtrl& model) { return model.m_anim->GetBool("YanWu"); }
  // A net of two meshes (one inactive) on its own material each, red 0.2, green 0.4, blue 0.6, opaque.
  static std::vector<engine::MeshRenderer*> Net(engine::GameObject* net) {
    engine::GameObject* back = engine::GameObject::Create("Back", net->GetTransform());
    back->SetActive(false);
    std::vector<engine::MeshRenderer*> meshes;
    for (engine::GameObject* go : {net, back}) {
      // Each mesh gets a material of its own, so a change to one cannot show up in another by
      // sharing.
      auto* mesh = go->AddComponent<engine::MeshRenderer>();
      auto material = std::make_shared<engine::Material>("Net", engine::Shader::Find("Standard"));
      material->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
      mesh->SetSharedMaterial(material);
      meshes.push_back(mesh);
    }
    return meshes;
  }
};

TEST_F(GameMainSystemTest, RemembersThePlayersSceneOrTheFirstCourt) {
  EXPECT_EQ(Court()->m_SceneName, "Court01_CD") << "no store: the first court";
  auto* data = Corvane::AppFacade::Instance().AddManager<Corvane::DataManager>(Corvane::ManagerName::Data);
  data->SetID("77");
  data->SaveStrDate(GameMainSystem::kSceneNameKey, "Court02_CD", false);
  // A second court is created because the first one read its scene name before the store existed.
  // The script getter then returns this newer court.
  GameMainSystem* court = Court();
  EXPECT_EQ(court->m_SceneName, "Court02_CD");
  EXPECT_EQ(court->m_GameModel, FightType::NormalGame);
  EXPECT_EQ(Run("return LuaHelper.GetGameMainSystem().m_SceneName"), "Court02_CD");
  data->SaveStrDate(GameMainSystem::kSceneNameKey, "", false);
}

TEST_F(GameMainSystemTest, ItsFirstFrameLoadsTheConfigurationSetsGravityAndGivesTheCameraItsLimits) {
  {
    // The log is captured within this block alone, for the court that finds no configuration. It
    // gets a logged message and null camera limits instead of a crash.
    LogCapture log;
    GameMainSystem* bare = Court();
    engine.Step(kFrame);
    EXPECT_FALSE(bare->GameGlobalConfig);
    EXPECT_EQ(bare->CameraLimits(), nullptr);
    EXPECT_NE(log.Text().find("未找到对象：GameConfig"), std::string::npos) << log.Text();
  }
  // The configuration has to be available before the new court's first frame, which is when it is
  // loaded.
  ASSERT_TRUE(AddDefaultMatchConfig());
  GameMainSystem* court = Court();
  EXPECT_EQ(GameMainSystem::Instance(), court) << "the last created";
  // Gravity is set to another value first, so that the -30 found after the step must come from the
  // court.
  engine::Physics::SetGravity({0, -9.81f, 0});
  engine.Step(kFrame);
  ASSERT_TRUE(court->GameGlobalConfig);
  EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0, -30, 0}));
  ASSERT_EQ(Presentation::MatchSceneLink::Offline(), court);
  const Presentation::CameraLimitConfig* limits = court->CameraLimits();
  ASSERT_NE(limits, nullptr);
  EXPECT_EQ(limits->CameraLimitNormalMinX, 70);
  EXPECT_EQ(limits->CameraLimitRightMaxZ, -142);
  // Gravity is the negated m_GlobalMass on the y axis, so 12 gives (0, -12, 0). Running Start
  // again applies the changed value without a new court.
  court->GameGlobalConfig->m_GlobalMass = 12;
  Run("LuaHelper.GetGameMainSystem():Start()");
  EXPECT_EQ(engine::Physics::Gravity(), (engine::Vector3{0, -12, 0}))
      << "the scripts run the first-frame step again";
}

TEST_F(GameMainSystemTest, TheScriptsStartAndQuitTheCourtMatch) {
  ASSERT_TRUE(AddDefaultMatchConfig());
  GameMainSystem* court = Court();
  engine.Step(kFrame);
  auto* rig = engine::GameObject::Create("rig");
  auto* follow = rig->AddComponent<Presentation::CameraSmoothFollow>();
  // Switched off so that StartGame visibly enables it. The ball below has no parent, and here its
  // own transform takes the configured place and angle.
  follow->isEnable = false;
  court->cameraSmoothFollow = follow;
  auto* ball = engine::GameObject::Create("ball");
  court->footBall = ball->AddComponent<FootBallControllerComponent>();

  EXPECT_EQ(
      Run("local s = LuaHelper.GetGameMainSystem() s:StartGame(FightType.OneVSOne) return s.m_GameModel"),
      "2");
  EXPECT_TRUE(follow->isEnable);
  EXPECT_EQ(ball->GetTransform()->Position(), court->GameGlobalConfig->FootBallPosInGame);
  EXPECT_NEAR(ball->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
  // The ball is moved away and the state flag raised, so both effects of StartGameAction can be
  // seen: the flag drops and the ball returns to its place in the game.
  ball->GetTransform()->SetPosition({0, 0, 0});
  court->m_CurState = true;
  Run("GameMainSystem.Instance:StartGameAction()");
  EXPECT_FALSE(court->m_CurState);
  EXPECT_EQ(ball->GetTransform()->Position(), court->GameGlobalConfig->FootBallPosInGame);

  (void)TakeCalls();
  // The earlier calls were discarded just before, so the list holds exactly what ExecuteFunc
  // passes on to the scripts.
  Run("GameMainSystem.Instance:ExecuteFunc()");
  EXPECT_EQ(TakeCalls(), std::vector<std::string>{"UIFightCtrl.CallNative()"});
  LogCapture log;
  Run("GameMainSystem.Instance:QuitGameFunc()");
  EXPECT_NE(log.Text().find("退出游戏调用"), std::string::npos);
  EXPECT_EQ(Run("return LuaHelper.GetBattleMainSystem() == BattleMainSystem.Instance"), "true");
}

TEST_F(GameMainSystemTest, ScriptsHandItTheModelsTheJoystickAndTheNet) {
  GameMainSystem* court = Court();
  Lobby::RoleCtrl* a = Model("A");
  Lobby::RoleCtrl* b = Model("B");
  auto* joystick = engine::GameObject::Create("Joystick")->AddComponent<FrameSync::Joystick>();
  auto* net = engine::GameObject::Create("Net")->AddComponent<NetScripts>();
  SetGlobal("court", court);
  SetGlobal("a", a);
  SetGlobal("b", b);
  SetGlobal("joy", joystick);
  SetGlobal("net", net);
  // The rows share one court and build on each other. In SetRoleInfo a nil or omitted list keeps
  // the previous one, and an empty opponent list leaves npcs nil. Assigning nil directly differs
  // between the two: npcs becomes nil, while roleMains becomes an empty list.
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"return #court.roleMains .. ' ' .. tostring(court.npcs)", "0 nil"},
      {"court:SetRoleInfo({a, b}, {}) return #court.roleMains .. ' ' .. tostring(court.npcs)", "2 nil"},
      {"court:SetRoleInfo(nil, {b}) return court.roleMains[2] == b and #court.npcs", "1"},
      {"court:SetRoleInfo() return #court.roleMains .. ' ' .. #court.npcs", "2 1"},
      {"court.npcs = nil return court.npcs == nil", "true"},
      {"court.roleMains = {b} return court.roleMains[1] == b", "true"},
      {"court.roleMains = nil return #court.roleMains", "0"},
      {"court.joystickObj = joy return court.joystickObj == joy", "true"},
      {"court.m_Nets = net return court.m_Nets == net", "true"},
      {"court.m_ShowRole = a return court.m_ShowRole == a and court.m_ShowRole.m_fsm ~= nil", "true"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // The same fields are read from C++, which shows that the scripts stored the lent objects
  // themselves.
  EXPECT_EQ(court->joystickObj.Get(), joystick);
  EXPECT_EQ(court->m_Nets.Get(), net);
  EXPECT_EQ(court->m_ShowRole.Get(), a);
  // The first entry is a valid model and the second is not. The whole list must be refused, so
  // roleMains stays empty, as the nil assignment above left it, instead of holding the first
  // entry.
  EXPECT_NE(Run("court:SetRoleInfo({a, joy})").find("bad argument"), std::string::npos)
      << "display models only";
  EXPECT_TRUE(court->roleMains.empty()) << "a refused list changes nothing";
  // Assigning an object of the wrong class raises a script error and keeps the model that was set
  // before.
  EXPECT_NE(Run("court.m_ShowRole = joy").find("error"), std::string::npos);
  EXPECT_EQ(court->m_ShowRole.Get(), a);
}

TEST_F(GameMainSystemTest, SetAllIdlePutsEachOwnModelAndTheOpponentOfItsIndexToIdle) {
  ASSERT_TRUE(AddDefaultMatchConfig());
  GameMainSystem* court = Court();
  engine.Step(kFrame);
  std::vector<Lobby::RoleCtrl*> own, npcs;
  // Each model is kept in the vector for the C++ checks and lent to the scripts under its own name
  // in the same step.
  for (const char* name : {"a1", "a2"}) SetGlobal(name, own.emplace_back(Model(name)));
  for (const char* name : {"n1", "n2", "n3"}) SetGlobal(name, npcs.emplace_back(Model(name)));
  SetGlobal("court", court);

  // With no opponents given, the two own models go idle and the three others, which are still
  // showing off, are not touched.
  EXPECT_EQ(Run("court:SetRoleInfo({a1, a2}, {}) court:SetAllIdle()"), "");
  for (Lobby::RoleCtrl* model : own) {
    EXPECT_EQ(State(*model), RoleState::Idle);
    EXPECT_FALSE(ShowingOff(*model)) << "the show-off move was left";
  }
  for (Lobby::RoleCtrl* model : npcs) EXPECT_EQ(State(*model), RoleState::YanWu) << "no opponents given";

  // The nil keeps the two own models. Opponents are reached by the index of an own model, so n1
  // and n2 go idle with a1 and a2, while n3 has no partner and stays in its move.
  EXPECT_EQ(Run("court:SetRoleInfo(nil, {n1, n2, n3}) court:SetAllIdle()"), "");
  EXPECT_EQ(State(*npcs[0]), RoleState::Idle);
  EXPECT_EQ(State(*npcs[1]), RoleState::Idle);
  EXPECT_EQ(State(*npcs[2]), RoleState::YanWu) << "no own model of its index";

  // Starting the court match puts them to idle again; a model that is gone is skipped.
  for (Lobby::RoleCtrl* model : own) ShowOff(*model);
  // DestroyImmediate takes effect without a frame, so the court's list still has a place for n1
  // but no object in it. The script reads nil there, and a1 must still go idle although its
  // opponent is missing.
  engine::Object::DestroyImmediate(npcs[0]->GetGameObject());
  EXPECT_EQ(Run("court:StartGame(FightType.OneVSOne) return tostring(court.npcs[1])"), "nil");
  EXPECT_EQ(State(*own[0]), RoleState::Idle);
  ShowOff(*own[1]);
  // The empty result shows that all three calls ran without a script error, with an opponent gone
  // and no ball or camera set. The state is read after the last of them.
  EXPECT_EQ(Run("court:StartGameAction() court:QuitGameFunc() court:SetRoleOriginalPos()"), "");
  EXPECT_EQ(State(*own[1]), RoleState::Idle);
}

TEST_F(GameMainSystemTest, SetWangZiMakesTheNetUnderNetParentSeeThrough) {
  GameMainSystem* court = Court();
  SetGlobal("court", court);
  // A second net with a NetScripts of its own, but not under the expected name. It must keep its
  // look, which shows that the court searches by object name and not for any such component.
  const std::vector<engine::MeshRenderer*> other = Net(engine::GameObject::Create("Net"));
  other.front()->GetGameObject()->AddComponent<NetScripts>();
  engine.Step(kFrame);
  EXPECT_EQ(Run("court:SetWangZi(0.5) return court.m_Nets == nil"), "true") << "no Net_Parent: no net";
  EXPECT_EQ(other.front()->GetSharedMaterial()->GetColor().a, 1.0f);

  engine::GameObject* parent = engine::GameObject::Create(GameMainSystem::kNetObjectName);
  // The name alone is not enough: without the component on it, the court's net stays nil.
  EXPECT_EQ(Run("court:SetWangZi(0.5) return court.m_Nets == nil"), "true")
      << "Net_Parent without its NetScripts";
  const std::vector<engine::MeshRenderer*> meshes = Net(parent);
  auto* nets = parent->AddComponent<NetScripts>();
  // A frame passes after the component is added, so its first-frame work is done before the court
  // uses it.
  engine.Step(kFrame);
  EXPECT_EQ(Run("court:SetWangZi(0.25) return court.m_Nets == nil"), "false");
  EXPECT_EQ(court->m_Nets.Get(), nets);
  // Both nets are compared in one loop. Under Net_Parent the alpha becomes 0.25 and the shader a
  // transparent one, while red, green and blue stay as they were. The inactive back mesh is
  // included, so it must be changed too.
  for (const std::vector<engine::MeshRenderer*>* net : {&meshes, &other}) {
    const bool underParent = net == &meshes;
    for (engine::MeshRenderer* mesh : *net) {
      const auto material = mesh->GetSharedMaterial();
      EXPECT_EQ(material->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, underParent ? 0.25f : 1.0f}));
      EXPECT_EQ(material->GetShader()->GetName(), underParent ? "Transparent/Diffuse" : "Standard");
    }
  }
  // The alpha can be raised again after it was lowered. The check uses the inactive mesh, the one
  // a search of active objects would miss.
  court->SetWangZi(1.0f);
  EXPECT_EQ(meshes.back()->GetSharedMaterial()->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace Match::testing
