/*
 * Checks the match's script bindings by running short Lua snippets against live C++ objects and
 * comparing the text they return. A test builds its objects, publishes them as Lua globals and
 * runs its snippets, and many then inspect the C++ side to prove that a script's write arrived.
 * Within a test the snippets share one Lua state, so later ones may depend on globals set by
 * earlier ones. Tests that involve collisions, start-up or animation also step the engine so that
 * the components can react.
 */
#include <gtest/gtest.h>

#include "framesync/bindings/FramesyncBinding.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/roles/SyncCtrl.h"
#include "framesync/testing/FrameSyncFixture.h"
#include "framework/lua/LuaManager.h"
#include "match/config/BattleRolePosConfig.h"
#include "match/config/FootBallDoorFrameConfig.h"
#include "match/config/FootballSceneObjectManager.h"
#include "match/config/FootballerConfig.h"
#include "match/config/GameConfig.h"
#include "match/testing/MatchViewHarness.h"
#include "match/views/GoalAnimatorManager.h"
#include "match/views/ShootBallCheckAreaCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Physics.h"
#include "platform/lua/Stack.h"

namespace Match {
namespace {

// Members are built in declaration order and destroyed in reverse, so the engine exists before the
// script host and the scene and outlives both.
class MatchBindingTest : public ::testing::Test {
 protected:
  // The stub answers false for the upper-body state and ignores changes to it, so code that
  // consults this table gets a fixed reply. An empty result from Run means the chunk returned
  // nothing and raised no error.
  MatchBindingTest() {
    EXPECT_EQ(scripts.Run("PVPRoleManager = {IsUpBodyState = function() return false end, ChangeStateUpBody = function() end}"), "");
  }
  // Lends a raw pointer to the scripts: ownership stays with the engine or the test, so the object
  // must outlive its use from Lua.
  template <class T>
  void SetGlobal(const char* name, T* object) {
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Borrow(object));
  }
  // Chosen for shared pointers. The scripts take a share of the ownership, while the test keeps
  // its own pointer to read the results from.
  template <class T>
  void SetGlobal(const char* name, std::shared_ptr<T> object) {
    Corvane::LuaManager::lua->Globals().Set(name, ::lua::NativeObject::Share(std::move(object)));
  }
  // Runs each case's code; the text of its result must be the expected one.
  void ExpectResults(const std::vector<std::pair<const char*, const char*>>& cases) {
    // Cases run in the order listed, and a global assigned by one, such as m or c, is there for
    // the next. A mismatch is reported with its code and the remaining cases still run.
    for (const auto& [code, expected] : cases) EXPECT_EQ(scripts.Run(code), expected) << code;
  }

  engine::Engine engine;
  Testing::ScriptHost scripts;
  Testing::ViewScene scene{{.teamFlag = Sim::TeamFlag::RedTeam, .playerId = 1}};
};

// The values reach Lua as plain numbers, and the snippets join them into one string. "21", for
// example, is Enemy as 2 followed by MyTeam as 1.
TEST_F(MatchBindingTest, ScriptsSeeTheMatchEnumerations) {
  ExpectResults({
      {"return QFSMAnimatorEnum.None .. QFSMAnimatorEnum.PickBallForwardLeft .. QFSMAnimatorEnum.TestFancy", "02346"},
      {"return RoleTypeEnum.FootBall .. RoleTypeEnum.Kestrovan", "01"},
      {"return RoleyType.mainRole .. RoleyType.NPC .. RoleyType.NPCKeeper", "012"},
      {"return UICanvasTeamFlagManager.Type.Enemy .. UICanvasTeamFlagLocalManager.Type.MyTeam", "21"},
  });
}

TEST_F(MatchBindingTest, ScriptsReadAndWriteTheConfigurationAssets) {
  auto game = std::make_shared<GameConfig>();
  auto footballer = std::make_shared<FootballerConfig>();
  footballer->roleIdList = {2, 5};
  footballer->roleNameList = {"two", "five"};
  // The rows differ in length on purpose. Lua counts from 1, so GetRoleAttr(5)[2] is the 6 of the
  // second row, and #roleAttrList[1] is 3. The unknown id 9 gets the last name, "five", but no
  // row, which gives "fivefive6" in the first lookup case.
  footballer->roleAttrList = {{1, 0, 0}, {4, 6, 0, 0}};
  auto frame = std::make_shared<FootBallDoorFrameConfig>("Frame");
  SetGlobal("game", game);
  SetGlobal("footballer", footballer);
  SetGlobal("frame", frame);
  ExpectResults({
      {"return game.m_GlobalMass .. ' ' .. game.Role_Id_Two .. ' ' .. game.NPC_Type_Three", "30 2 1"},
      {"return game.FootBallPosInGame.x", "30.25"},
      {"game.CameraHeight = 20 game.NPC_CirTime_RunZ_AI_Two = 0.5 game.RolePos = Vector3.New(1, 2, 3)", ""},
      {"return footballer:GetRoleName(5) .. footballer:GetRoleName(9) .. footballer:GetRoleAttr(5)[2]", "fivefive6"},
      {"return footballer:GetRoleAttr(9) == nil and #footballer.roleAttrList[1]", "3"},
      {"local s = footballer.siteScope s.HalfGround = 18 footballer.K = 2", ""},
      {"footballer.siteScopeTurnAngleDebuffer = footballer.siteScopeTurnAngleDebuffer", ""},
      {"frame.rightDoorFrameLeft = Vector3.New(0, 1, 0) return frame.leftDoorFrameLeft.y", "0"},
      {"local a = FootballerConfig.RoleAttr.New() a.RunSpeed = 3 return a.RunSpeed .. a.name", "3"},
  });
  EXPECT_EQ(game->CameraHeight, 20);
  // The flat script name ending in _Two maps to the second element of the array, npcs[1].
  EXPECT_EQ(game->npcs[1].CirTime_RunZ_AI, 0.5f);
  EXPECT_EQ(game->RolePos, (engine::Vector3{1, 2, 3}));
  // The script changed HalfGround through a local variable, so siteScope must be handed out as the
  // shared record itself and not as a copy.
  EXPECT_EQ(footballer->siteScope->HalfGround, 18);
  EXPECT_EQ(footballer->K, 2);
  EXPECT_EQ(frame->rightDoorFrameLeft, (engine::Vector3{0, 1, 0}));
  // A value of the wrong type must raise an argument error in the script.
  EXPECT_NE(scripts.Run("game.m_GlobalMass = 'heavy'").find("bad argument"), std::string::npos);
}

TEST_F(MatchBindingTest, ScriptsReachTheSceneConfigurationComponents) {
  engine::GameObject* hub = engine::GameObject::Create("Hub");
  auto* positions = hub->AddComponent<BattleRolePosConfig>();
  auto* objects = hub->AddComponent<FootballSceneObjectManager>();
  engine::GameObject::Create("NetA");
  engine::GameObject::Create("NetB");
  SetGlobal("positions", positions);
  SetGlobal("objects", objects);
  // The coordinate 34.6 has no exact binary form, so the snippet scales and rounds before
  // comparing: floor(34.6 * 100 + 0.5) is 3460.
  ExpectResults({
      {"return math.floor(positions.RedPostion1.x * 100 + 0.5) .. ' ' .. positions.LinkReconnectionEulerAngle.y", "3460 90"},
      {"objects.footballNet = {GameObject.Find('NetA'), GameObject.Find('NetB')} return #objects.footballNet", "2"},
      {"objects.redGoal = GameObject.Find('NetB') return objects.redGoal.name", "NetB"},
  });
  ASSERT_EQ(objects->footballNet.size(), 2U);
  // A Lua list replaces the whole vector, and its second item lands at index 1.
  EXPECT_EQ(objects->footballNet[1].Get()->GetName(), "NetB");
}

TEST_F(MatchBindingTest, ScriptsDriveTheAnimatorMachinesAndTheRoleView) {
  Testing::BusRecorder bus;
  Testing::ViewScene::Role& role = scene.AddRole(7);
  SetGlobal("model", role.model);
  SetGlobal("role", role.manager);
  // The cases build on one another. Machine m moves from 0 to Walk (2), while the role's own
  // machine stands at 1 and later goes to Run (3). Once m is assigned to the role, the role
  // reports 2 again, which shows that the machine itself was taken over. The base manager refuses
  // the change to Idle.
  ExpectResults({
      {"m = FSMAnimatorManagerRoleBase.New(model) return m:ChangeState(QFSMAnimatorEnum.Walk)", "true"},
      {"return m.currentFSMState .. ' ' .. m.afterFSMState .. ' ' .. tostring(m.animator:GetBool('Walk'))", "2 0 true"},
      {"return m.animatorGameObject.name", "Hero7"},
      {"return FSMAnimatorManagerBase.New(model):ChangeState(QFSMAnimatorEnum.Idle)", "false"},
      {"return role.fSMAnimatorManager.currentFSMState", "1"},
      {"role:Init(PlayerSlot.New(3), EntityHandle.New(4, 1), 77, RoleTypeEnum.Kestrovan, 2) "
       "return role.playerRef.raw .. ' ' .. role.entityRef.index .. ' ' .. role.playerId .. ' ' .. role.roleStandPositionEnum",
       "3 4 77 2"},
      {"role:UpdateAnimator(PlayerSlot.New(3), QFSMAnimatorEnum.Run) return role.fSMAnimatorManager.currentFSMState", "3"},
      {"role:SetRoleFlagColorOutLine(true) role:ShowRoleFlagColorOutLine(true)", ""},
      {"RoleManager.ShowTeamFlag(true, UICanvasTeamFlagManager.Type.Enemy, 9)", ""},
      {"RoleManager.ShowLocalTeamFlag(false, UICanvasTeamFlagLocalManager.Type.MyTeam)", ""},
      {"role.fSMAnimatorManager = m return role.fSMAnimatorManager.currentFSMState", "2"},
  });
  const engine::GameObject& mesh = *role.model->GetTransform()->GetChild(1)->GetGameObject();
  // The outline was set only from the scripts, so reading the mesh here proves that the calls
  // reached the rendered object.
  EXPECT_EQ(Testing::ViewScene::OutlineWidth(mesh), RoleManager::kOutlineWidth);
  EXPECT_EQ(Testing::ViewScene::OutlineColor(mesh), RoleManager::kEnemyColor);
  // After the leading number, each record holds the shown flag as 1 or 0. The first goes on with
  // the player id 9 and the type Enemy (2), the second with just the type MyTeam (1).
  EXPECT_EQ(bus.records, (std::vector<std::string>{"10112 1 9 2", "10111 0 1"}));
}

TEST_F(MatchBindingTest, ScriptsSeeTheMachinesCurrentStateObjectAndRegistry) {
  Testing::ViewScene::Role& role = scene.AddRole(8);
  SetGlobal("model", role.model);
  // A new machine has no current state object until its first change, although its registry is
  // already filled with 38 entries keyed by state. Scripts may assign an object from that same
  // registry, or nil to clear it. Assigning an object of another machine raises no error but
  // leaves the current one, here Run, in place.
  ExpectResults({
      {"m = FSMAnimatorManagerRoleBase.New(model) return m.currentFSMAnimator == nil", "true"},
      {"m:ChangeState(QFSMAnimatorEnum.Walk) return m.currentFSMAnimator.stateStr .. ' ' .. "
       "m.currentFSMAnimator.state",
       "Walk 2"},
      {"local n = 0 for state, object in pairs(m.fSMAnimatorBaseDic) do n = n + 1 end return n", "38"},
      {"return m.fSMAnimatorBaseDic[QFSMAnimatorEnum.BeGrabBall].stateStr", "BeGrabBall"},
      {"m.currentFSMAnimator = m.fSMAnimatorBaseDic[QFSMAnimatorEnum.Run] return "
       "m.currentFSMAnimator.stateStr",
       "Run"},
      {"other = FSMAnimatorManagerRoleBase.New(model) "
       "m.currentFSMAnimator = other.fSMAnimatorBaseDic[QFSMAnimatorEnum.Idle] return "
       "m.currentFSMAnimator.stateStr",
       "Run"},  // another machine's state object is refused
      {"m.currentFSMAnimator = nil return m.currentFSMAnimator == nil", "true"},
  });
}

TEST_F(MatchBindingTest, TheShotCheckAreaListsTheOtherFrameSyncRolesInside) {
  engine::GameObject* areaObject = engine::GameObject::Create("CheckArea");
  auto* box = areaObject->AddComponent<engine::BoxCollider>();
  box->SetTrigger(true);
  // A width of 4 reaches 2 units to either side of the centre, so the roles at x = 1 and x = -1
  // are both inside, and x = 10 is well outside.
  box->SetSize({4, 2, 4});
  auto* area = areaObject->AddComponent<ShootBallCheckAreaCollider>();
  // Builds a role with a collider and a kinematic body, which can take part in trigger contacts
  // without being moved by gravity. The controller type is the one thing that tells the local role
  // (LeadCtrl) from the others (SyncCtrl).
  const auto role = [](const char* name, float x, bool local) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->GetTransform()->SetPosition({x, 0, 0});
    go->AddComponent<engine::CapsuleCollider>();
    go->AddComponent<engine::Rigidbody>()->SetKinematic(true);
    if (local) {
      go->AddComponent<FrameSync::LeadCtrl>();
    } else {
      go->AddComponent<FrameSync::SyncCtrl>();
    }
    return go;
  };
  engine::GameObject* other = role("other", 1, false);
  role("lead", -1, true);
  engine::GameObject* prop = engine::GameObject::Create("prop");
  prop->AddComponent<engine::SphereCollider>();
  prop->AddComponent<engine::Rigidbody>()->SetKinematic(true);
  // Contacts are found during the physics step, so the list is read only after stepping, here and
  // after each change below.
  engine.Step(0.02f);
  SetGlobal("area", area);
  EXPECT_EQ(scripts.Run("local l = area.gameObjectColliderList return #l .. ' ' .. l[1].name"), "1 other")
      << "neither the local role nor a scene object without a role controller";
  other->AddComponent<engine::SphereCollider>();
  engine.Step(0.02f);
  EXPECT_EQ(area->gameObjectColliderList.size(), 2U) << "one entry per collider inside";
  // Moving the object out must drop both of its entries, one for each collider that left.
  other->GetTransform()->SetPosition({10, 0, 0});
  engine.Step(0.02f);
  EXPECT_TRUE(area->gameObjectColliderList.empty());
  // Writing the list from a script bypasses the filter used for contacts: the prop is accepted
  // although it has no role controller.
  EXPECT_EQ(
      scripts.Run(
          "area.gameObjectColliderList = {GameObject.Find('prop')} return #area.gameObjectColliderList"),
      "1");
}

// The frame-sync hero template of the frame-sync path's tests (skeleton, HUD children, check area).
struct HeroTemplate : FrameSync::testing_support::FrameSyncFixture {
  using FrameSyncFixture::Hero;
};

TEST_F(MatchBindingTest, TheLocalRolesControllerTakesTheShotCheckAreasList) {
  FrameSync::BindFramesyncScriptClasses(*Corvane::LuaManager::lua);  // after the match's, as the client
  engine::GameObject* hero = HeroTemplate::Hero("Lead");
  // The area component goes onto the template's own child before the hero is activated, so it is
  // already there when the controller looks for it.
  engine::GameObject* areaObject = hero->GetTransform()->Find("CheckAreaParent/CheckArea")->GetGameObject();
  auto* area = areaObject->AddComponent<ShootBallCheckAreaCollider>();
  auto* lead = hero->AddComponent<FrameSync::LeadCtrl>();
  hero->SetActive(true);
  engine.Step(0.02f);
  ASSERT_EQ(lead->m_ShootBallCheckAreaCollider.Get(), area);
  // The entry is added from C++ to the area itself. Scripts that reach the list through the
  // controller must see it, so both paths have to lead to the same component.
  area->gameObjectColliderList.emplace_back(engine::GameObject::Create("Rival"));
  SetGlobal("lead", lead);
  SetGlobal("area", area);
  ExpectResults({
      {"return lead.m_ShootBallCheckAreaCollider == area", "true"},
      {"return lead.m_ShootBallCheckAreaCollider.gameObjectColliderList[1].name", "Rival"},
      {"return lead.m_ShootBallCheckAreaCollider.gameObject.name", "CheckArea"},
      {"lead.m_ShootBallCheckAreaCollider = nil return lead.m_ShootBallCheckAreaCollider == nil", "true"},
      {"lead.m_ShootBallCheckAreaCollider = area return "
       "#lead.m_ShootBallCheckAreaCollider.gameObjectColliderList",
       "1"},
  });
  EXPECT_NE(scripts.Run("lead.m_ShootBallCheckAreaCollider = lead").find("error"), std::string::npos)
      << "a check area only";
  // The refused assignment must leave the earlier reference in place and not clear it.
  EXPECT_EQ(lead->m_ShootBallCheckAreaCollider.Get(), area);
}

TEST_F(MatchBindingTest, ScriptsReadAndWriteTheScriptedScenesPlacements) {
  // The long decimals are single-precision values shown at Lua's double precision: 34.93 stored as
  // a float prints as 34.930000305176, while -226 and -40 are exact and print plainly. The global
  // c keeps the object alive from case to case.
  ExpectResults({
      {"c = BattleGameConfig.New() local v = c.FriendlyPostion1 return v.x .. ' ' .. v.y .. ' ' .. v.z",
       "34.930000305176 -1.5099999904633 -0.25999999046326"},
      {"return c.NPCEulerAngle2.y .. ' ' .. c.DefFriendlyPostion4.z .. ' ' .. c.DefNPCEulerAngle1.y",
       "-226 8.3000001907349 -40"},
      {"c.DefNPCPostion3 = Vector3.New(1, 2, 3) return c.DefNPCPostion3.y", "2"},
      {"return FightType.NormalGame .. FightType.OneVSOne .. FightType.MatchingGame", "123"},
  });
}

TEST_F(MatchBindingTest, ScriptsShakeTheGoalNet) {
  engine::AnimatorController::Definition definition;
  // With two states given, ending in YaoHuang shows that the call chose it, since it is neither
  // the first nor the only state.
  definition.layers.push_back({.name = "Base", .states = {{.name = "Still"}, {.name = "YaoHuang"}}});
  engine::GameObject* goal = engine::GameObject::Create("Goal");
  auto* animator = goal->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(std::make_shared<engine::AnimatorController>("Goal", std::move(definition)));
  auto* shake = goal->AddComponent<GoalAnimatorManager>();
  engine.Step(0.1f);
  SetGlobal("shake", shake);
  EXPECT_EQ(scripts.Run("shake:PlayGoalAnimator()"), "");
  // No step comes between the call and this check, so the state must change at once and not with
  // the next animation update.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "YaoHuang");
}

}  // namespace
}  // namespace Match
