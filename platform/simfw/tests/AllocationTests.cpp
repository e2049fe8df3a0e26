// Counts heap allocations while sessions step, after a warm-up. Its own executable: it links the
// counting operator new.
#include <gtest/gtest.h>

#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SyncTest.h"
#include "platform/simfw/testing/CountedAllocations.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// Two games of one four-player match share a relay, each with two local slots, and are stepped in
// turn by hand.
TEST(SimGame, StepsAllocateNothingAfterWarmUpEvenWhenRollingBack) {
  ToyAssets assets;
  const SimSessionConfig config = ToyConfig(4);
  LocalRelay relay({.playerCount = 4, .firstTick = config.rollbackWindow});
  SimGame prompt(config, MakeToyGame(&assets.database), relay, {0, 1}, 0);
  SimGame late(config, MakeToyGame(&assets.database), relay, {2, 3}, 3);
  int events = 0;
  for (SimGame* game : {&prompt, &late}) {
    game->Callbacks().Subscribe(game, [](InputPollCallback& poll) { ToyPoll(5, poll); });
    // Both games add to one counter, and a cancelled shot takes its count back, so a shot
    // predicted and then withdrawn nets to zero.
    game->Events().Subscribe<EventShot>(&events, [&events](const EventShot&) { ++events; });
    game->Events().SubscribeCanceled<EventShot>(&events, [&events](const EventShot&) { --events; });
    game->Events().Subscribe<EventBulletExpired>(&events, [&events](const EventBulletExpired&) { ++events; });
    game->Start();
  }
  for (int slot = 0; slot < 4; ++slot) (slot < 2 ? prompt : late).SendPlayerData(slot, ToyPlayerData{1, slot});
  // Warm-up comes before the first reading, so allocations made by starting, joining and early
  // growth fall out of the difference below.
  for (int i = 0; i < 300; ++i) {
    prompt.Step();
    late.Step();
  }
  const long before = simfw::testing::AllocationCount();
  for (int i = 0; i < 1000; ++i) {
    prompt.Step();
    late.Step();
  }
  EXPECT_EQ(simfw::testing::AllocationCount() - before, 0);
  EXPECT_GT(events, 0);
  // A verified tick behind the local one shows that the late game ran ahead on predictions.
  // Without this check, zero allocations could come from a run that never predicted.
  EXPECT_LT(late.VerifiedTick(), late.LocalTick()) << "the late game was predicting";
}

TEST(SyncTest, StepsAllocateNothingAfterWarmUp) {
  ToyAssets assets;
  SyncTest test(ToyConfig(4), MakeToyGame(&assets.database), 8);
  test.SetInputSource([](std::int32_t tick, TickInput& input) {
    for (int slot = 0; slot < 4; ++slot) ToyRandomInput(9, tick, slot, input.slots[slot]);
  });
  test.Start();
  // Asserting on each step stops the test at the first failed one, so the count compares only
  // steps that succeeded.
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(test.Step());
  const long before = simfw::testing::AllocationCount();
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(test.Step());
  EXPECT_EQ(simfw::testing::AllocationCount() - before, 0);
}

}  // namespace
