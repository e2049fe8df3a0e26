// The hub's own operations as the scripts call them: its fields, the scene switches (net, fog, ball
// places, camera profile, goal tags), the time scale and its restore, the start routine that waits
// for the framework, and its static instance.
#include "match/BattleMainSystem.h"

#include "framesync/physics/PhysicsSyncNetManager.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/resources/GameManager.h"
#include "match/GameMainSystem.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/framesync_ball/FootBallControllerComponent.h"
#include "match/testing/MatchFixture.h"
#include "net/BattleNetWorkSocket.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/rendering/RenderSettings.h"
#include "platform/physfix/scene/PhysSceneTypes.h"
#include "platform/postfx/PostProcessingBehaviour.h"
#include "presentation/cameras/CameraSmoothFollow.h"
#include "presentation/effects/EffectObjectBehaviours.h"

namespace Match::testing {
namespace {

// Every test gets a fresh fixture from MatchFixture, which supplies the engine, the hub and its
// root, and Run, which returns a script's result or error as text.
class BattleMainSystemTest : public MatchFixture {
 protected:
  // Advances the engine in whole frames and rounds up, so 0.2 seconds is never cut short. The 1e-4
  // tolerance absorbs the float remainder of the repeated subtraction, which could otherwise cost
  // one extra frame and push a timing check past its limit.
  void Seconds(float seconds) {
    for (; seconds > 1e-4f; seconds -= kFrame) engine.Step(kFrame);
  }
};

TEST_F(BattleMainSystemTest, ScriptsReadAndWriteItsFieldsByName) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // The rows run in order against the same hub, so a written field keeps its value for later rows.
  // A PlayerId of 12 reads back as -12 while 0 stays 0. The mail check tolerates spaces around the
  // address but wants a dot in the domain and refuses doubled dots, and it accepts the ending cn
  // but not comcom.
  const std::vector<Case> cases = {
      {"return BattleMainSystem.Instance.MapIndex", "1"},
      {"return BattleMainSystem.Instance.IsFirstHalf", "true"},
      {"return BattleMainSystem.Instance.AngleClamp", "15"},
      {"local h = BattleMainSystem.Instance h.PlayerId = 12 return h.PlayerId", "-12"},
      {"local h = BattleMainSystem.Instance h.PlayerId = 0 return h.PlayerId", "0"},
      {"return string.format('%.3f', BattleMainSystem.Instance.RoleToBindPosDis)", "0.625"},
      {"local h = BattleMainSystem.Instance h.IsDaiQiu = true return h.IsDaiQiu", "true"},
      {"return BattleMainSystem.Instance:CheckIsEmail('  a.b@mail.example.com ')", "true"},
      {"return BattleMainSystem.Instance:CheckIsEmail('a@localhost')", "false"},
      {"return BattleMainSystem.Instance:CheckIsEmail('a@mail.example.comcom')", "false"},
      {"return BattleMainSystem.Instance:CheckIsEmail('first_last-1@b.cn')", "true"},
      {"return BattleMainSystem.Instance:CheckIsEmail('a..b@mail.com')", "false"},
      {"return BattleMainSystem.Instance:CheckIsEmail('a@mail..com')", "false"},
      {"return BattleMainSystem.Instance:CheckIsEmail('a.b-c@mail.com')", "false"},
  };
  // The script text is added to the failure message, since the rows share one line and could not
  // be told apart by it.
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // The script's write is read back in C++, which shows that the binding works on the hub itself
  // and not on a copy.
  EXPECT_TRUE(hub->IsDaiQiu);

  // This field is backed by a static flag of the battle socket, so a script's write must show up
  // in MatchPlaying() as well as in the field's own read. Both values are tried, because a flag
  // that could only be raised would pass the first half.
  EXPECT_EQ(Run("BattleMainSystem.Instance.m_IsGameing = true return BattleMainSystem.Instance.m_IsGameing"), "true");
  EXPECT_TRUE(Corvane::BattleNetWorkSocket::MatchPlaying()) << "the flag the battle connection's thread reads";
  Run("BattleMainSystem.Instance.m_IsGameing = false");
  EXPECT_FALSE(Corvane::BattleNetWorkSocket::MatchPlaying());
}

TEST_F(BattleMainSystemTest, SwitchesActOnTheirSceneObjects) {
  auto* net = engine::GameObject::Create("net mesh");
  // The hub is given the renderer, but what the call switches is the active state of the object
  // carrying it. An amount of 0.5 leaves the object active and 0 deactivates it.
  hub->m_FootBallNetMesh = net->AddComponent<engine::MeshRenderer>();
  hub->SetFootBallNetMaterial(0.5f);
  EXPECT_TRUE(net->ActiveSelf());
  hub->SetFootBallNetMaterial(0.0f);
  EXPECT_FALSE(net->ActiveSelf());

  auto* collider = engine::GameObject::Create("kick-off area");
  hub->m_OpenBallCollider = collider;
  Run("BattleMainSystem.Instance:SetmOpenBallCollider(false)");
  EXPECT_FALSE(collider->ActiveSelf());

  // An empty result means the script raised no error, so a missing light is tolerated. The light
  // is created afterwards to check the two shadow modes.
  EXPECT_EQ(Run("BattleMainSystem.Instance:SetSunLightShadow(true)"), "") << "no sun light: nothing";
  auto* sun = engine::GameObject::Create("sun")->AddComponent<engine::Light>();
  hub->m_SunLight = sun;
  hub->SetSunLightShadow(true);
  EXPECT_EQ(sun->GetShadows(), engine::LightShadows::Soft);
  hub->SetSunLightShadow(false);
  EXPECT_EQ(sun->GetShadows(), engine::LightShadows::None);

  // The second call repeats the value already held and must not count as a write. After two calls
  // with true the counter therefore stands at 1, not 2.
  hub->SetInShoot(true);
  hub->SetInShoot(true);
  EXPECT_TRUE(hub->IsInShoot());
  EXPECT_EQ(hub->InShootWrites(), 1);
}

TEST_F(BattleMainSystemTest, TheNetHidesWithItsAnimationRewoundAndTheFogFollowsTheScripts) {
  auto* netMesh = engine::GameObject::Create("net mesh");
  hub->m_FootBallNetMesh = netMesh->AddComponent<engine::MeshRenderer>();
  auto* ground = engine::GameObject::Create("ground");
  // The hub reaches the net's animation through the ground object, whose
  // FootballSceneObjectManager lists the net. The mesh is a separate object here, so hiding it and
  // rewinding the animation are seen independently.
  auto* sceneObjects = ground->AddComponent<FootballSceneObjectManager>();
  auto* net = engine::GameObject::Create("net");
  auto* animation = net->AddComponent<Presentation::MastAnimation>();
  sceneObjects->footballNet = {net};
  hub->m_footballSceneObjectManagerObj = ground;
  // A play time other than zero makes the rewind visible. Showing the net with 1.0 must leave it
  // at 1.5, and hiding it with 0 must set it back to 0.
  animation->currentPlayTime = 1.5f;
  hub->SetFootBallNetMaterial(1.0f);
  EXPECT_FLOAT_EQ(animation->currentPlayTime, 1.5f);
  Run("BattleMainSystem.Instance:SetFootBallNetMaterial(0)");
  EXPECT_FALSE(netMesh->ActiveSelf());
  EXPECT_FLOAT_EQ(animation->currentPlayTime, 0.0f);

  // Fog is a global render setting, not a field of the hub, so its starting value is checked
  // first. Without that, a switch that did nothing could pass the check after turning it on.
  EXPECT_FALSE(engine::RenderSettings::fog());
  Run("BattleMainSystem.Instance:SetFog(true)");
  EXPECT_TRUE(engine::RenderSettings::fog());
  hub->SetFog(false);
  EXPECT_FALSE(engine::RenderSettings::fog());
}

TEST_F(BattleMainSystemTest, TheBallGoesToTheCourtConfigurationsPlaces) {
  hub->SetFootBall();  // no court system yet: nothing
  // Once this component exists the hub finds the court system and its configuration. The
  // configuration is filled in by hand because no frame runs that would load one.
  auto* court = engine::GameObject::Create("GameMainSystem")->AddComponent<GameMainSystem>();
  court->GameGlobalConfig = std::make_shared<GameConfig>();
  court->GameGlobalConfig->FootBallDaiQiuPosInGame = {1, 2, 3};
  court->GameGlobalConfig->FootBallDaiQiuAngleInGame = {0, 90, 0};
  court->GameGlobalConfig->FootBallPosInMainCity = {-5, 0, 7};
  court->GameGlobalConfig->FootBallAngleInMainCity = {0, 180, 0};
  // The hub moves the ball's parent and not the ball itself, so the ball needs a holder. The ball
  // starts 0.5 off centre to show that its local position is reset to zero. Without that reset it
  // would rest beside the configured place.
  auto* holder = engine::GameObject::Create("holder");
  auto* ball = engine::GameObject::Create("ball", holder->GetTransform());
  ball->GetTransform()->SetLocalPosition({0.5f, 0, 0.5f});
  hub->footBall = ball->AddComponent<FootBallControllerComponent>();

  Run("BattleMainSystem.Instance:SetFootBall()");
  EXPECT_EQ(holder->GetTransform()->Position(), (engine::Vector3{1, 2, 3}));
  // The angle is compared with a tolerance because it is read back from the transform's rotation,
  // where rounding can shift the last digits.
  EXPECT_NEAR(holder->GetTransform()->EulerAngles().y, 90.0f, 1e-3f);
  EXPECT_EQ(ball->GetTransform()->LocalPosition(), engine::Vector3::Zero());
  // The main city variant uses the other pair of configuration values and moves the same holder,
  // here from (1, 2, 3) to (-5, 0, 7).
  hub->SetMainCityFootBallPositionAndAngle();
  EXPECT_EQ(holder->GetTransform()->Position(), (engine::Vector3{-5, 0, 7}));
  EXPECT_NEAR(holder->GetTransform()->EulerAngles().y, 180.0f, 1e-3f);
}

TEST_F(BattleMainSystemTest, TheCameraTakesOverTheMatchAndItsProfileFollowsTheScene) {
  auto* rig = engine::GameObject::Create("rig");
  auto* follow = rig->AddComponent<Presentation::CameraSmoothFollow>();
  follow->m_PostProcessing = rig->AddComponent<postfx::PostProcessingBehaviour>();
  // Switched off beforehand, so that the later check proves StartGame turned it on.
  follow->isEnable = false;
  hub->cameraSmoothFollow = follow;
  hub->m_SelectCameraPro = std::make_shared<postfx::PostProcessProfile>("select");
  hub->m_MainCityCameraPro = std::make_shared<postfx::PostProcessProfile>("city");
  Run("BattleMainSystem.Instance:StartGame(3)");
  EXPECT_EQ(hub->m_GameModel, 3);
  EXPECT_TRUE(follow->isEnable);
  // False selects the selection scene's profile and true the main city's. The profiles are
  // compared as pointers, so the camera must hold the very object the hub was given.
  Run("BattleMainSystem.Instance:SetCameraPro(false)");
  EXPECT_EQ(follow->m_PostProcessing->Profile(), hub->m_SelectCameraPro);
  hub->SetCameraPro(true);
  EXPECT_EQ(follow->m_PostProcessing->Profile(), hub->m_MainCityCameraPro);
}

TEST_F(BattleMainSystemTest, TheGoalsOfTheFrameSyncPhysicsAndTheirActiveObjectsTakeTheTags) {
  EXPECT_EQ(Run("BattleMainSystem.Instance:SetQiuMenTag('Red', 'Blue')"), "")
      << "no physics: logged, nothing";
  // The templates below name PhysTransform by string, so the component types have to be registered
  // before a template is instantiated.
  physfix::RegisterComponentTypes();
  auto* physicsObject = engine::GameObject::Create("PhysicsSyncNetManager");
  // The object stays inactive while the clone template and the physics switch are set. It is
  // activated after that, and Init comes last, so neither step runs on a half-configured manager.
  physicsObject->SetActive(false);
  auto* physics = physicsObject->AddComponent<FrameSync::PhysicsSyncNetManager>();
  const auto node = [](std::string name, bool active = true) {
    engine::PrefabNode n;
    n.name = std::move(name);
    n.active = active;
    return n;
  };
  engine::PrefabNode clone = node("SyncPhysicsObj");
  clone.components = {{"PhysTransform", {}}};
  physics->syncPhysicsObjPre = std::make_shared<engine::Prefab>("SyncPhysicsObj", clone);
  physics->customConfig.physics3DEnabled = true;
  physicsObject->SetActive(true);
  physics->Init();
  // One active and one inactive child let a single goal show both sides of the rule: the tag
  // reaches active objects below the goal and passes over inactive ones.
  engine::PrefabNode goal = node("goal");
  goal.components = {{"PhysTransform", {}}};
  goal.children = {node("post"), node("hidden", false)};
  const engine::Prefab goalTemplate("goal", goal);
  // The two goals are registered under the hub's own object ids, since those are what SetQiuMenTag
  // uses to find them. Under other ids neither goal would be tagged.
  engine::GameObject* left =
      physics->AddPhysicsSyncNetObjectByPrefab(&goalTemplate, BattleMainSystem::kLeftGoalObject);
  engine::GameObject* right =
      physics->AddPhysicsSyncNetObjectByPrefab(&goalTemplate, BattleMainSystem::kRightGoalObject);
  ASSERT_NE(left, nullptr);
  ASSERT_NE(right, nullptr);
  // Until this assignment the hub has no physics manager and the call does nothing, as the first
  // check showed. The first tag goes to the left goal and the second to the right.
  hub->physicsSyncNetManager = physics;
  Run("BattleMainSystem.Instance:SetQiuMenTag('Red', 'Blue')");
  EXPECT_EQ(left->GetTag(), "Red");
  EXPECT_EQ(left->GetTransform()->Find("post")->GetGameObject()->GetTag(), "Red");
  EXPECT_EQ(left->GetTransform()->Find("hidden")->GetGameObject()->GetTag(), "Untagged")
      << "inactive: untouched";
  EXPECT_EQ(right->GetTag(), "Blue");
}

TEST_F(BattleMainSystemTest, TheTimeScaleComesBackAfterItsTimeOfScaledFrameTime) {
  // The duration counts in scaled time. Two seconds at scale 0.5 last 2 / 0.5 = 4 real seconds, so
  // the scale still holds after 3.9 and is back to 1 after 4.1.
  hub->SetTimeScale(0.5f, 2.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
  Seconds(3.9f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f) << "two scaled seconds are four real ones";
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);

  // Zero arguments make the hub use its own two fields instead. A scale of 0.25 held for 1 scaled
  // second lasts 1 / 0.25 = 4 real seconds, and 4.1 are stepped.
  hub->m_TimeScale = 0.25f;
  hub->m_ScaleTime = 1.0f;
  Run("BattleMainSystem.Instance:SetTimeScale(0, 0)");
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
  Seconds(4.1f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(BattleMainSystemTest, AScaleThatStopsTimeCannotHoldItsOwnRestore) {
  // The field has to be zero as well, because a zero argument falls back to it. With any other
  // value here time would slow down instead of stopping.
  hub->m_TimeScale = 0.0f;
  hub->SetTimeScale(0.0f, 1.0f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  // With time stopped, a countdown in scaled time would never end. The restore therefore counts
  // unscaled seconds here: still stopped at 0.9, running again at 1.1.
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
  Seconds(0.2f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "counted in unscaled time";
  // A negative scale must not block the restore either. After 0.6 seconds, just past the requested
  // 0.5, the scale is 1.
  hub->SetTimeScale(-2.0f, 0.5f);
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(BattleMainSystemTest, TheStartRoutineWaitsForTheFrameworkThenHidesTheNet) {
  // The start routine looks these objects up in the scene, the net by its name and the ground by
  // its tag, so both must exist before it is let through.
  auto* netObject = engine::GameObject::Create("SM_FootballNet");
  auto* mesh = netObject->AddComponent<engine::MeshRenderer>();
  auto* ground = engine::GameObject::Create("ground");
  ground->SetTag("FootballGround");
  auto* game = Corvane::AppFacade::Instance().AddManager<Corvane::GameManager>(Corvane::ManagerName::Game);
  ASSERT_NE(game, nullptr);
  // The manager is added with init off before any frame is stepped, so the routine meets it
  // unfinished and keeps waiting. The hub's net reference stays empty meanwhile.
  game->init = false;
  Seconds(0.2f);
  EXPECT_FALSE(hub->m_FootballNet) << "waits while the framework starts";
  game->init = true;
  // Two frames leave the routine room to notice the finished start and then do its lookups.
  engine.Step(kFrame);
  engine.Step(kFrame);
  EXPECT_EQ(hub->m_FootballNet.Get(), netObject);
  EXPECT_EQ(hub->m_FootBallNetMesh.Get(), mesh);
  EXPECT_EQ(hub->m_footballSceneObjectManagerObj.Get(), ground);
  EXPECT_FALSE(netObject->ActiveSelf()) << "the net mesh starts hidden";
}

TEST_F(BattleMainSystemTest, ItsPauseAndFocusFlagsFollowTheApplication) {
  // The focus flag starts false and changes when the application reports focus. The pause flag is
  // driven separately and is checked through a script and through the field.
  EXPECT_FALSE(hub->gameIsForce);
  engine.SetApplicationFocus(true);
  EXPECT_TRUE(hub->gameIsForce);
  engine.SetApplicationPaused(true);
  EXPECT_EQ(Run("return BattleMainSystem.Instance.gameIsPause"), "true");
  engine.SetApplicationPaused(false);
  engine.SetApplicationFocus(false);
  EXPECT_FALSE(hub->gameIsPause);
  EXPECT_FALSE(hub->gameIsForce);
}

TEST_F(BattleMainSystemTest, ItsInstanceIsEmptyOnceItIsDestroyed) {
  EXPECT_EQ(BattleMainSystem::Instance(), hub);
  // Destroy is completed by a later engine step, so a frame has to pass before the instances are
  // read. The local model and data managers go away with the same root, and scripts then see nil
  // instead of a dangling object.
  engine::Object::Destroy(root);
  engine.Step(kFrame);
  EXPECT_EQ(BattleMainSystem::Instance(), nullptr);
  EXPECT_EQ(LocalModelManager::instance(), nullptr);
  EXPECT_EQ(Run("return BattleMainSystem.Instance == nil and LocalDataManager.instance == nil"), "true");
  engine.Step(kFrame);  // the runner has no routine of the destroyed hub left to step
}

}  // namespace
}  // namespace Match::testing
