// The client's battle scene showing a match: the view services over its event bridge, model
// registry and entity views, and the views its entity views make from the shipped templates, bound
// by themselves and in step with the simulation on every step, predictions included.
#include <gtest/gtest.h>

#include <algorithm>

#include "match/BattleEntityViews.h"
#include "match/BattleViewServices.h"
#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/testing/MatchViewHarness.h"
#include "match/views/ViewTemplates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "sim/bots/HeadlessPlayer.h"
#include "sim/bots/TeamJoinData.h"

namespace Match {
namespace {

using Testing::ViewMatch;

// Script tables that the views call during a match. They keep two records for the checks, the run
// value per player id in power and the local role's id in mine. The remaining functions do
// nothing, so those calls find something to call.
constexpr std::string_view kPanelScripts = R"(
  power, mine = {}, 0
  UIPhysicalPowerPanel = {SetPhysicalPower = function(id, run) power[id] = run end, SetPlayerPhysicalIsShow = function() end}
  UIFightPanel = {SetGiveMeBallPower = function() end}
  PVPRoleManager = {IsUpBodyState = function() return false end, ChangeStateUpBody = function() end,
                    InitMineRole = function(role) mine = role.playerId end, InitOpenBallCamera = function() end,
                    CloseCelebrate = function() end})";

// Derives a slot's input from the latest frame through the headless player, so that the roles move
// and the views have changing state to follow.
Sim::Input Chasing(int slot, std::int32_t tick, const simfw::Frame& latest) {
  return Sim::Bots::HeadlessPlayerInput(latest, 9, tick, slot);
}

TEST(BattleViewServices, ReadsTheScenesIdentityModelsBallAndEntityViews) {
  engine::Engine engine;
  engine::GameObject* root = engine::GameObject::Create("BattleMainSystem");
  auto* data = root->AddComponent<LocalDataManager>();
  auto* models = root->AddComponent<LocalModelManager>();
  auto* services = root->AddComponent<BattleViewServices>();
  ASSERT_EQ(MatchViewServices::Current(), services);
  // The arguments come back through the services as the local identity: 2 as the blue team, 4 as
  // the index in the team and 1007 as the player id.
  data->InitGameData(2, 4, 1007, 3);
  const LocalPlayerIdentity local = services->LocalPlayer();
  EXPECT_EQ(local.teamFlag, Sim::TeamFlag::BlueTeam);
  EXPECT_EQ(local.teamIndex, 4);
  EXPECT_EQ(local.playerId, 1007);
  EXPECT_EQ(local.roleTypeEnum, Sim::RoleTypeEnum::Kestrovan);
  EXPECT_EQ(local.roleStandPositionEnum, Sim::RoleStandPositionEnum::Midfield);

  auto* later = engine::GameObject::Create("later");
  auto* first = engine::GameObject::Create("first");
  // Id 30 is added before id 4, so the order found below can only come from the ids and not from
  // the order of adding.
  models->AddModel(30, later);
  models->AddModel(4, first);
  ASSERT_EQ(services->ModelCount(), 2);
  EXPECT_EQ(services->ModelAt(0).playerId, 4) << "in player id order";
  EXPECT_EQ(services->ModelAt(1).model, later);
  // An index just past the end gives an entry without a model, and an id that was never added
  // gives null, so callers can test the result.
  EXPECT_EQ(services->ModelAt(2).model, nullptr);
  EXPECT_EQ(services->Model(30), later);
  EXPECT_EQ(services->Model(5), nullptr);
  // The services keep no ball of their own here: the setter writes into the model registry, and
  // both ways of reading give the same object.
  services->SetFootball(first);
  EXPECT_EQ(models->football.Get(), first);
  EXPECT_EQ(services->Football(), first);
  EXPECT_TRUE(services->EntityOf(*first).IsNone()) << "no entity view on it";

  engine::Object::Destroy(root);
  engine.Step(1.0f / 30.0f);
  EXPECT_EQ(MatchViewServices::Current(), nullptr);
}

// The engine is declared before the script host, so it is built first and destroyed last. The
// panel tables are loaded in the constructor body, when both exist and before a test builds its
// match.
class BattleSceneViewsTest : public ::testing::Test {
 protected:
  BattleSceneViewsTest() { EXPECT_EQ(scripts.Run(kPanelScripts), ""); }
  engine::Engine engine;
  Testing::ScriptHost scripts;
};

TEST_F(BattleSceneViewsTest, EveryRoleAndTheBallGetTheirViewsAndFollowTheMatchOverPredictions) {
  // Slot 1 hears the others two ticks late: its views run on predictions and rollbacks.
  ViewMatch match({.redPlayers = 2,
                   .bluePlayers = 2,
                   .viewedSlot = 1,
                   .relayDelay = 2,
                   .input = Chasing,
                   .battleScene = true});
  int checked = 0;
  for (int step = 0; step < 600; ++step) {
    match.Step();
    // Steps before all four roles are bound are skipped, as the views cannot match the simulation
    // yet. From then on each step is compared, whether its frame was predicted or corrected.
    if (match.Battle().Count().boundRoles < 4) continue;
    ASSERT_EQ(match.Battle().FindBreach(match.Viewed()), "") << "step " << step;
    ++checked;
  }
  // Guards against an empty pass. If binding never happened, the loop would skip every step and
  // report nothing, so at most 99 of the 600 may go unchecked.
  EXPECT_GT(checked, 500);
  const HeadlessBattleScene::Views views = match.Battle().Count();
  EXPECT_EQ(views.roles, 4);
  EXPECT_TRUE(views.ball);

  // The models the set-up lacked came from the template, one per player, under their views.
  const LocalModelManager* models = LocalModelManager::instance();
  ASSERT_NE(models, nullptr);
  ASSERT_EQ(models->modelDic.size(), 4U);
  // No model was registered in this test, so each one must have been made while binding. Its name,
  // its parent and the id in its RoleManager all have to agree with its key.
  for (const auto& [id, model] : models->modelDic) {
    ASSERT_TRUE(model) << id;
    EXPECT_EQ(model->GetName(), "Hero" + std::to_string(id));
    EXPECT_EQ(model->GetTransform()->Parent()->GetGameObject()->GetName(), "Model");
    EXPECT_EQ(model->GetComponent<RoleManager>()->playerId, id);
  }
  ASSERT_TRUE(models->football);
  EXPECT_EQ(models->football->GetName(), kFootBallTemplate);
  // The expected id comes from the same join data that slot 1, the viewed one, plays with in a
  // match of two per team.
  const std::int32_t local = Sim::Bots::JoinDataForTeams(1, 2).playerId;
  EXPECT_EQ(scripts.Run("return mine"), std::to_string(local)) << "the local role went to the scripts";
  EXPECT_NE(scripts.Run("return power[" + std::to_string(local) + "]"), "nil") << "stamina reported";
}

TEST_F(BattleSceneViewsTest, AModelTheSetUpRegisteredIsTheOneBoundAndOtherEntitiesHaveNoView) {
  ViewMatch match({.redPlayers = 1, .bluePlayers = 1, .input = Chasing, .battleScene = true});
  const std::int32_t first = Sim::Bots::JoinDataForTeams(0, 1).playerId;
  // The model is registered before the first step, because binding looks in the registry first and
  // makes a model from the template only when it finds none. Both roles still get bound, the
  // second without a registered model.
  auto* own = engine::Resources::Load<engine::Prefab>(kHeroModelTemplate)->Instantiate();
  own->SetName("registered");
  LocalModelManager::instance()->AddModel(first, own);
  for (int step = 0; step < 60; ++step) match.Step();
  EXPECT_EQ(match.Battle().Count().boundRoles, 2);
  EXPECT_EQ(LocalModelManager::instance()->GetModel(first), own);
  EXPECT_EQ(own->GetComponent<RoleManager>()->playerId, first);
  EXPECT_EQ(MakeBattleEntityView(match.Viewed().LatestFrame(), simfw::EntityHandle::None()), nullptr)
      << "no entity, no view";
}

}  // namespace
}  // namespace Match
