// A test dummy's view bound by its template's binding, in the client's battle scene of a real match:
// the next free player id, the role view, the flag canvas, the removed local-only child and the
// outline that follows the local player's team.
#include "match/controls/DebugRoleInit.h"

#include <gtest/gtest.h>

#include "match/LocalDataManager.h"
#include "match/LocalModelManager.h"
#include "match/BattleEntityViews.h"
#include "match/testing/MatchViewHarness.h"
#include "match/views/ViewTemplates.h"
#include "platform/engine/AssetLookup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/simfw/scene/SimEntityView.h"
#include "platform/simfw/scene/SimEntityViewUpdater.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/match/GameManager.h"

namespace Match {
namespace {

using engine::GameObject;

constexpr std::int32_t kRegisteredId = 1500;  // above both players' ids

// The dummy's template: the model under "Model", the flag canvas at child 0 of child 1, child 2, and
// the binding that calls Init once the view has its entity.
GameObject* DummyTemplate(bool withModel) {
  GameObject* dummy = GameObject::Create("DummyRole");
  GameObject* holder = GameObject::Create("Model", dummy->GetTransform());
  if (withModel) engine::AssetLookup::Find<engine::Prefab>(kHeroModelTemplate)->Instantiate()->GetTransform()->SetParent(holder->GetTransform());
  GameObject* canvas = GameObject::Create("TeamFlagCanvas", GameObject::Create("TeamFlag", dummy->GetTransform())->GetTransform());
  canvas->AddComponent<UICanvasTeamFlagManager>()->playerId = -1;
  GameObject::Create("LocalOnly", dummy->GetTransform());
  auto* init = dummy->AddComponent<DebugRoleInit>();
  dummy->AddComponent<simfw::SimEntityView>()->OnInstantiated([init](simfw::SimEntityView&) { (void)init->Init(); });
  return dummy;
}

class DebugRoleInitTest : public ::testing::Test {
 protected:
  // The blue player's role (slot 1) gets the dummy's template in place of the shipped role view.
  explicit DebugRoleInitTest(bool withModel = true) {
    auto* updater = GameObject::Find("BattleMainSystem")->GetComponent<simfw::SimEntityViewUpdater>();
    updater->SetFactory([this, withModel](const simfw::Frame& latest, simfw::EntityHandle entity) -> GameObject* {
      const auto* manager = latest.GetSingleton<Sim::GameManager>();
      if (manager == nullptr || manager->GetPlayer(latest, 1) != entity) return MakeBattleEntityView(latest, entity);
      dummy = DummyTemplate(withModel);
      return dummy;
    });
    LocalModelManager::instance()->AddModel(kRegisteredId, GameObject::Create("Registered"));
    for (int i = 0; i < 60 && (dummy == nullptr || !dummy->GetComponent<simfw::SimEntityView>()->IsInstantiated()); ++i)
      match.Step();
  }

  engine::Engine engine;
  Testing::ViewMatch match{{.redPlayers = 1, .bluePlayers = 1, .input = {}, .views = true, .battleScene = true}};
  GameObject* dummy = nullptr;
};

TEST_F(DebugRoleInitTest, BindsTheDummyUnderTheNextFreePlayerIdAndOutlinesItByTeam) {
  ASSERT_NE(dummy, nullptr);
  auto* init = dummy->GetComponent<DebugRoleInit>();
  RoleManager* role = init->roleManager.Get();
  ASSERT_NE(role, nullptr);
  const std::int32_t id = kRegisteredId + 1;
  EXPECT_EQ(LocalModelManager::instance()->GetModel(id), role->GetGameObject());
  EXPECT_EQ(role->playerId, id);
  EXPECT_EQ(role->playerRef.raw, id + 1);
  EXPECT_EQ(role->roleTypeEnum, Sim::RoleTypeEnum::Kestrovan);
  EXPECT_EQ(role->roleStandPositionEnum, Sim::RoleStandPositionEnum::None);
  EXPECT_EQ(role->entityRef, dummy->GetComponent<simfw::SimEntityView>()->Handle());
  EXPECT_EQ(role->teamFlag, Sim::TeamFlag::BlueTeam);
  engine::Transform* view = dummy->GetTransform();
  EXPECT_EQ(view->GetChild(1)->GetChild(0)->GetGameObject()->GetComponent<UICanvasTeamFlagManager>()->playerId, id);
  match.Step();
  EXPECT_EQ(view->ChildCount(), 2) << "the local-only child goes";

  // Outlined, in the opposing colour for the red local player; in the team's once the local player
  // is blue.
  const GameObject& body = *role->GetTransform()->GetChild(1)->GetGameObject();
  EXPECT_GT(Testing::ViewScene::OutlineWidth(body), 0.0f);
  EXPECT_EQ(Testing::ViewScene::OutlineColor(body), RoleManager::kEnemyColor);
  LocalDataManager::instance()->teamFlag = Sim::TeamFlag::BlueTeam;
  match.Step();
  EXPECT_EQ(Testing::ViewScene::OutlineColor(body), RoleManager::kTeamColor);
}

class DebugRoleInitWithoutModelTest : public DebugRoleInitTest {
 protected:
  DebugRoleInitWithoutModelTest() : DebugRoleInitTest(false) {}
};

TEST_F(DebugRoleInitWithoutModelTest, RefusesATemplateWithoutAModelAndRegistersNothing) {
  ASSERT_NE(dummy, nullptr);
  EXPECT_EQ(dummy->GetComponent<DebugRoleInit>()->roleManager.Get(), nullptr);
  EXPECT_EQ(LocalModelManager::instance()->GetModel(kRegisteredId + 1), nullptr);
  engine::testing_support::LogCapture logs;
  GameObject* unbound = DummyTemplate(true);
  EXPECT_FALSE(unbound->GetComponent<DebugRoleInit>()->Init());
  EXPECT_NE(logs.Text().find("needs a bound entity view"), std::string::npos) << logs.Text();
  match.Step();  // the outline's frame update has no role to colour
}

}  // namespace
}  // namespace Match
