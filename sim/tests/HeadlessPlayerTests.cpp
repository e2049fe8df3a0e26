/*
 * Plays matches on computed inputs through MatchDriver and checks what comes out. In each step the
 * inputs are worked out from the frame as it stands before the step, handed over with SetInput for
 * the tick that Next() gives, and then Step() advances the frame. The first test also passes the
 * step's events to a bus and a tally and looks for a broken invariant after each tick. The second
 * holds the call for several slots against the call for a single slot.
 */
#include "sim/bots/HeadlessPlayer.h"

#include <gtest/gtest.h>

#include <array>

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
  // players counts both teams together; with ten seeds for each size this makes thirty matches.
  for (const int players : {2, 4, 10}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      SCOPED_TRACE(testing::Message() << players / 2 << " v " << players / 2 << ", seed " << seed);
      Testing::MatchDriver match(assets, players, seed);
      for (int slot = 0; slot < players; ++slot) match.Join(slot, Bots::JoinDataFor(slot, players));
      simfw::SimEventBus bus;
      Checks::MatchTally tally(bus);
      // Looks the singleton up again at each call, so no pointer into the frame is kept across a
      // step.
      const auto over = [&] { return match.Frame().GetSingleton<GameManager>()->gameOver; };
      // The bound stops a match that never ends from hanging the run; it then fails at the check
      // of over() below.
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
  // Multiplied out to stay in whole numbers: 40 goals allow 4 own goals, 39 goals only 3.
  EXPECT_LE(ownGoals * 10, goals);
}

// Several slots of one frame at once give each slot the input it gets alone, in any slot order and
// for a slot with no role (no input).
TEST(HeadlessPlayer, InputsOfSeveralSlotsAreEachSlotsOwn) {
  const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  simfw::AssetDatabase assets;
  ASSERT_TRUE(simfw::LoadAssets(MatchData::DefaultBytes(types, SimFixed::FromInt(30)), types, assets));
  constexpr int kPlayers = 4;
  constexpr std::uint64_t kSeed = 7;
  Testing::MatchDriver match(assets, kPlayers, kSeed);
  for (int slot = 0; slot < kPlayers; ++slot) match.Join(slot, Bots::JoinDataFor(slot, kPlayers));
  // Out of order on purpose, with slot 7 at index 2: only slots 0 to 3 are joined in this match.
  const std::array<int, 5> slots{3, 0, 7, 1, 2};
  int differing = 0;
  Input previous;
  for (int step = 0; step < 2000; ++step) {
    const std::int32_t tick = match.Next().tick;
    std::array<Input, slots.size()> together;
    Bots::HeadlessPlayerInputs(match.Frame(), kSeed, tick, slots, together);
    for (std::size_t i = 0; i < slots.size(); ++i) {
      ASSERT_EQ(together[i], Bots::HeadlessPlayerInput(match.Frame(), kSeed, tick, slots[i]))
          << "tick " << tick << ", slot " << slots[i];
    }
    EXPECT_EQ(together[2], Input{}) << "slot 7 has no role";
    differing += together[0] == previous ? 0 : 1;
    previous = together[0];
    for (std::size_t i = 0; i < slots.size(); ++i) {
      // Slot 7 takes part in the comparison only; the match has no player there to drive.
      if (slots[i] < kPlayers) match.SetInput(slots[i], together[i]);
    }
    match.Step();
  }
  EXPECT_GT(differing, 50) << "the inputs compared change over the match";
}

}  // namespace
}  // namespace Sim
