#include "sim/bots/HeadlessPlayer.h"

#include <gtest/gtest.h>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/SimEventBus.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/checks/MatchInvariants.h"
#include "sim/checks/MatchTally.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/testing/MatchHarness.h"

namespace Sim {
namespace {

// Ten seeds of 1 v 1, 2 v 2 and 5 v 5 with halves of 120 s, each tick checked against the match's
// invariants: both teams shoot in every match, and own goals (which only deflections make) are at
// most a tenth of the goals.
TEST(HeadlessPlayer, WholeMatchesKeepTheInvariantsAndBothTeamsShootAtTheGoalTheyAttack) {
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(types, SimFixed::FromInt(120)), types, assets));
  int goals = 0;
  int ownGoals = 0;
  for (const int players : {2, 4, 10}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << players / 2 << " v " << players / 2 << ", seed " << seed);
      Testing::MatchDriver match(assets, players, seed);
      for (int slot = 0; slot < players; ++slot) match.Join(slot, Bots::JoinDataFor(slot, players));
      simfw::SimEventBus bus;
      Checks::MatchTally tally(bus);
      const auto over = [&] { return match.Frame().GetSingleton<GameManager>()->gameOver; };
      for (int step = 0; step < 20000 && !over(); ++step) {
        const std::int32_t tick = match.Next().tick;
        for (int slot = 0; slot < players; ++slot) {
          match.SetInput(slot, Bots::HeadlessPlayerInput(match.Frame(), seed, tick, slot));
        }
        match.Step();
        for (const simfw::EventRecord& event : match.Events()) bus.Publish(event);
        tally.CountTick(match.Frame());
        const auto breach = Checks::FindInvariantBreach(match.Frame());
        ASSERT_FALSE(breach) << breach->Describe();
      }
      ASSERT_TRUE(over());
      const Checks::MatchReport report = tally.Report(match.Frame());
      EXPECT_GT(report.red.shots, 0) << report.Describe();
      EXPECT_GT(report.blue.shots, 0) << report.Describe();
      goals += report.red.goals + report.blue.goals;
      ownGoals += report.red.ownGoals + report.blue.ownGoals;
    }
  }
  RecordProperty("goals", goals);
  RecordProperty("ownGoals", ownGoals);
  EXPECT_GT(goals, 30) << "the headless players score";
  EXPECT_LE(ownGoals * 10, goals);
}

}  // namespace
}  // namespace Sim
