// The in-match debug panel and the sky box, on the lobby's UI fixture.
#include "devtools/TestSkyBox.h"
#include "devtools/UIDebugPanel.h"
#include "devtools/testing/DummyMatch.h"
#include "framework/config/AppConst.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "match/BattleMainSystem.h"

namespace DevTools {
namespace {

class DebugPanels : public Lobby::testing_support::LobbyScriptFixture {};

TEST_F(DebugPanels, DebugPanelExistsOnlyInDebugMode) {
  for (bool debug : {false, true}) {
    Corvane::AppConst::DebugMode = debug;
    engine::GameObject* go = Tile("Debug");
    auto* panel = go->AddComponent<UIDebugPanel>();
    panel->openButton = Part<ui::Button>("Open", go, {-200, 0});
    panel->offButton = Part<ui::Button>("Close", go, {200, 0});
    panel->debugPanel = Part<engine::GameObject>("Body", go);
    // Without debug mode the panel destroys this object, so only this reference may be asked about
    // it afterwards; go and panel would dangle.
    const engine::Ref<engine::GameObject> alive(go);
    // The parts must be assigned before this, since Start adds listeners once and skips any button
    // that is null.
    go->SetActive(true);
    Frame();
    EXPECT_EQ(static_cast<bool>(alive), debug);
    if (!debug) continue;
    EXPECT_FALSE(panel->debugPanel->ActiveSelf());  // starts closed with only the open button
    EXPECT_TRUE(panel->openButton->GetGameObject()->ActiveSelf());
    Tap(Screen({-200, 0}));
    EXPECT_TRUE(panel->debugPanel->ActiveSelf());
    EXPECT_FALSE(panel->openButton->GetGameObject()->ActiveSelf());
    Tap(Screen({200, 0}));
    EXPECT_FALSE(panel->debugPanel->ActiveSelf());
    EXPECT_TRUE(panel->openButton->GetGameObject()->ActiveSelf());
  }
}

TEST_F(DebugPanels, DebugPanelButtonsAddAndRemoveDummies) {
  using Testing::DummyMatch;
  // Creating the match first turns debug mode on, without which the panel would remove itself. The
  // players hold slots 0 and 1 of 4, which leaves 2 and 3 for the dummies.
  DummyMatch match(4, {{0, Sim::TeamFlag::RedTeam, 1, 1000}, {1, Sim::TeamFlag::BlueTeam, 1, 1001}});
  engine::GameObject* go = Tile("Debug");
  auto* panel = go->AddComponent<UIDebugPanel>();
  panel->addTeamScarecrowButton = Part<ui::Button>("Team", go, {-200, 100});
  panel->addEnemyScarecrowButton = Part<ui::Button>("Enemy", go, {0, 100});
  panel->delScarecrowButton = Part<ui::Button>("Delete", go, {200, 100});
  go->SetActive(true);
  Frame();
  // Lets the join data be verified, so that both players' roles are there before the first dummy
  // is asked for.
  match.Step();
  Tap(Screen({-200, 100}));
  match.Step();
  Tap(Screen({0, 100}));
  match.Step();
  ASSERT_NE(match.RoleIn(2), nullptr);
  EXPECT_EQ(match.RoleIn(2)->teamFlag, Sim::TeamFlag::RedTeam);
  ASSERT_NE(match.RoleIn(3), nullptr);
  EXPECT_EQ(match.RoleIn(3)->teamFlag, Sim::TeamFlag::BlueTeam);
  // Which dummy goes first depends on its distance, so the slots are checked only after both
  // removals.
  Tap(Screen({200, 100}));
  match.Step();
  Tap(Screen({200, 100}));
  match.Step();
  Tap(Screen({200, 100}));  // nothing left to delete but the players
  match.Step();
  EXPECT_EQ(match.RoleIn(2), nullptr);
  EXPECT_EQ(match.RoleIn(3), nullptr);
  EXPECT_NE(match.RoleIn(0), nullptr);
  EXPECT_NE(match.RoleIn(1), nullptr);
}

TEST_F(DebugPanels, SkyBoxShowsItsChildrenOnlyOutsideAMatch) {
  engine::GameObject* sky = engine::GameObject::Create("SkyBox");
  sky->AddComponent<TestSkyBox>();
  engine::GameObject* dome = engine::GameObject::Create("Dome", sky->GetTransform());
  engine::GameObject* stars = engine::GameObject::Create("Stars", dome->GetTransform());
  // Switched off by hand so that both the untouched state and the later switching on can be seen.
  stars->SetActive(false);
  Frame();
  EXPECT_FALSE(stars->ActiveSelf()) << "without a hub nothing changes";
  auto* hub = engine::GameObject::Create("BattleMainSystem")->AddComponent<Match::BattleMainSystem>();
  Frame();
  EXPECT_TRUE(dome->ActiveSelf() && stars->ActiveSelf());
  hub->IsStartGame = true;
  Frame();
  EXPECT_FALSE(dome->ActiveSelf() || stars->ActiveSelf());
  // The sky object itself must stay active, or its Update would stop and the children could not
  // come back.
  EXPECT_TRUE(sky->ActiveSelf());
  hub->IsStartGame = false;
  // With IsStartGame cleared, this flag alone must hide the children.
  Match::BattleMainSystem::SetIsGameing(true);
  Frame();
  EXPECT_FALSE(dome->ActiveSelf());
  Match::BattleMainSystem::SetIsGameing(false);
  Frame();
  EXPECT_TRUE(dome->ActiveSelf() && stars->ActiveSelf());
}

}  // namespace
}  // namespace DevTools
