/*
 * Steps a toy game through SyncTest and checks both outcomes: a long match that must never
 * mismatch, and one with the chaos option on that must stop at its first step. ToySync builds the
 * test, gives it an input source and then starts it, so the tests only call Step and read
 * Mismatch.
 */
#include "platform/simfw/session/SyncTest.h"

#include <gtest/gtest.h>

#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

struct ToySync {
  explicit ToySync(ToyOptions options, int players) {
    test = std::make_unique<SyncTest>(ToyConfig(players), MakeToyGame(&assets.database, options), 8);
    // The input is drawn from a constant, the tick and the slot alone, with nothing carried over
    // between calls.
    test->SetInputSource([players](std::int32_t tick, TickInput& input) {
      for (int slot = 0; slot < players; ++slot) ToyRandomInput(2024, tick, slot, input.slots[slot]);
    });
    test->Start();
  }
  // Declared before test so that it is destroyed after it: the game was built with a pointer to
  // this database.
  ToyAssets assets;
  std::unique_ptr<SyncTest> test;
};

TEST(SyncTest, TenThousandTicksOfFourPlayersSurviveRollbackEveryTick) {
  ToySync sync({}, 4);
  int shots = 0;
  sync.test->Events().Subscribe<EventShot>(&shots, [&](const EventShot&) { ++shots; });
  for (int i = 0; i < 10'000; ++i) {
    ASSERT_TRUE(sync.test->Step()) << "tick " << sync.test->Mismatch()->tick << " differs in "
                                   << sync.test->Mismatch()->difference.region;
  }
  EXPECT_EQ(sync.test->Current().ComponentCount<Owner>(), 4U);
  EXPECT_GT(shots, 1000) << "the inputs did exercise spawning and destroying";
}

TEST(SyncTest, NonDeterministicSystemIsCaughtWithItsComponentNamed) {
  ToySync sync({.chaos = true}, 2);
  EXPECT_FALSE(sync.test->Step());
  ASSERT_TRUE(sync.test->Mismatch().has_value());
  EXPECT_EQ(sync.test->Mismatch()->tick, sync.test->Tick());
  EXPECT_EQ(sync.test->Mismatch()->difference.region, "Noise");
  EXPECT_GE(sync.test->Mismatch()->difference.entity, 0);
  EXPECT_FALSE(sync.test->Step()) << "stays stopped";
}

}  // namespace
