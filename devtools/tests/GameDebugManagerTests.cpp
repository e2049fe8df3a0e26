/*
 * Adds and deletes dummy roles in a simulated match through the debug manager, by direct calls and
 * by a written plan that the stage carries out at given ticks. A call's result tells whether a
 * request was sent; the role itself appears or goes after some ticks, so the tests step the match
 * before they look. The stage's story gathers a line for each dummy that joins or leaves. The last
 * test covers the plan's parser alone.
 */
#include "devtools/GameDebugManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DummyRolePlan.h"
#include "devtools/testing/DummyMatch.h"
#include "framework/config/AppConst.h"
#include "platform/engine/Engine.h"

namespace DevTools {
namespace {

using Action = DummyRoleStep::Action;
using Testing::DummyMatch;

class GameDebugManagerTest : public ::testing::Test {
 protected:
  engine::Engine engine;
};

constexpr int kSettle = DummyMatch::kSettle;

TEST_F(GameDebugManagerTest, DummiesTakeTheNextIdAndAreTheOnlyRolesDeleted) {
  // The local player 3 on red, with players 1 and 5 registered: the next id is 6 and its slot 6.
  DummyMatch match(8, {{0, Sim::TeamFlag::RedTeam, 1, 3}, {1, Sim::TeamFlag::BlueTeam, 2, 1},
                       {2, Sim::TeamFlag::RedTeam, 2, 5}});
  match.Step(kSettle);
  // False asks for an enemy of the local player, so the dummy joins blue; true asks for a mate on
  // red.
  ASSERT_TRUE(DummyMatch::Manager().CreateRole(false));
  match.Step(kSettle);
  const Sim::RoleBase* enemy = match.RoleIn(6);
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(match.IsDummy(6));
  EXPECT_EQ(enemy->playerId, 6);
  // The reference's raw value is the slot plus one: slot 6 gives 7 here, and slot 7 gives the 8
  // found before the first deletion.
  EXPECT_EQ(enemy->playerRef.raw, 7);
  EXPECT_EQ(enemy->teamFlag, Sim::TeamFlag::BlueTeam);
  EXPECT_EQ(enemy->teamIndex, 3) << "one above the blue player's";
  EXPECT_EQ(enemy->roleTypeEnum, Sim::RoleTypeEnum::Kestrovan);

  // Dummies count for the next id as well: 6 is now taken, so this one gets 7 and the last of the
  // eight slots.
  ASSERT_TRUE(DummyMatch::Manager().CreateRole(true));
  match.Step(kSettle);
  const Sim::RoleBase* mate = match.RoleIn(7);
  ASSERT_NE(mate, nullptr);
  EXPECT_EQ(mate->playerId, 7);
  EXPECT_EQ(mate->teamFlag, Sim::TeamFlag::RedTeam);
  // Red's players hold indices 1 and 2, so the next is 3, the same number as the enemy's on blue.
  EXPECT_EQ(mate->teamIndex, 3);
  // Every session sees the same dummies.
  ASSERT_NE(match.RoleIn(7, 2), nullptr);
  EXPECT_TRUE(match.ChecksumsAgree());
  match.Step(kSettle);
  EXPECT_EQ(match.Stage().Story(),
            (std::vector<std::string>{"[tick 29] dummy 6 joins blue in slot 6", "[tick 49] dummy 7 joins red in slot 7"}));

  // Both stand where the local hero stood; the later one in the registry goes first, then the
  // other, and the players' own roles never.
  EXPECT_EQ(DummyMatch::Manager().GetSurroundingScarecrowRole(GameDebugManager::kDeleteDistance).raw, 8);
  ASSERT_TRUE(DummyMatch::Manager().DeleteRole());
  match.Step(kSettle);
  EXPECT_EQ(match.RoleIn(7), nullptr);
  ASSERT_TRUE(DummyMatch::Manager().DeleteRole());
  match.Step(kSettle);
  EXPECT_EQ(match.RoleIn(6), nullptr);
  // With both dummies gone nothing is sent, although the players' roles are still there.
  EXPECT_FALSE(DummyMatch::Manager().DeleteRole());
  EXPECT_NE(match.RoleIn(0), nullptr);
  // Two joins and two deletions; the refused third deletion leaves no line.
  EXPECT_EQ(match.Stage().Story().size(), 4U);
}

TEST_F(GameDebugManagerTest, SendsNothingOutsideDebugModeOrWithoutAFreeSlot) {
  DummyMatch match(2, {{0, Sim::TeamFlag::RedTeam, 1, 1000}, {1, Sim::TeamFlag::BlueTeam, 1, 1001}});
  match.Step(kSettle);
  EXPECT_FALSE(DummyMatch::Manager().CreateRole(true)) << "both slots are players'";
  // Changed after the full-slot check, so that the refusal above comes with debug mode still as
  // the match set it up.
  Corvane::AppConst::DebugMode = false;
  EXPECT_FALSE(DummyMatch::Manager().CreateRole(true));
  EXPECT_FALSE(DummyMatch::Manager().DeleteRole());
}

TEST_F(GameDebugManagerTest, StageTakesThePlanStepsAtTheirTicks) {
  std::string error;
  // Two dummies asked for in one tick take two slots.
  const auto plan = DummyRolePlan::Parse("30:team,30:enemy,60:delete,61:delete,90:delete", error);
  ASSERT_TRUE(plan) << error;
  // The players fill slots 0 and 1 of four, which leaves exactly 2 and 3 for the two dummies.
  DummyMatch match(4, {{0, Sim::TeamFlag::RedTeam, 1, 1000}, {1, Sim::TeamFlag::BlueTeam, 1, 1001}}, *plan);
  match.Step(90);
  // Five steps are planned: two joins and two deletions go out, and the delete at tick 90 has
  // nothing left to remove.
  EXPECT_EQ(match.Stage().StepsSent(), 4) << "the last delete finds no dummy";
  EXPECT_EQ(match.Stage().Story().size(), 4U);
  EXPECT_EQ(match.RoleIn(2), nullptr);
  EXPECT_EQ(match.RoleIn(3), nullptr);
}

TEST(DummyRolePlan, ParsesStepsInTickOrder) {
  std::string error;
  const auto plan = DummyRolePlan::Parse("90:enemy,10:team,90:delete", error);
  ASSERT_TRUE(plan);
  // Sorted by tick, with equal ticks left in written order: the enemy of tick 90 stays ahead of
  // the delete.
  EXPECT_EQ(plan->steps, (std::vector<DummyRoleStep>{{10, Action::kTeam}, {90, Action::kEnemy}, {90, Action::kDelete}}));
  // Refused in turn: no steps, no action, an empty action, a tick that is no number, a negative
  // one, an unknown action, a trailing comma, a tick too large and a space after the tick.
  for (const char* bad : {"", "10", "10:", "x:team", "-1:team", "10:jump", "10:team,", "10000001:team", "5 :team"}) {
    EXPECT_FALSE(DummyRolePlan::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace DevTools
