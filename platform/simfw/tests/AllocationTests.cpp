// Counts heap allocations while sessions step, after a warm-up. Its own executable: it replaces the
// global operator new.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/simfw/session/LocalRelay.h"
#include "platform/simfw/session/SimGame.h"
#include "platform/simfw/session/SyncTest.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

// gcc pairs the inlined std::free below with allocation calls it sees elsewhere; they do match.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace simfw;
using namespace simfw::toy;

TEST(SimGame, StepsAllocateNothingAfterWarmUpEvenWhenRollingBack) {
  ToyAssets assets;
  const SimSessionConfig config = ToyConfig(4);
  LocalRelay relay({.playerCount = 4, .firstTick = config.rollbackWindow});
  SimGame prompt(config, MakeToyGame(&assets.database), relay, {0, 1}, 0);
  SimGame late(config, MakeToyGame(&assets.database), relay, {2, 3}, 3);
  int events = 0;
  for (SimGame* game : {&prompt, &late}) {
    game->Callbacks().Subscribe(game, [](InputPollCallback& poll) { ToyPoll(5, poll); });
    game->Events().Subscribe<EventShot>(&events, [&events](const EventShot&) { ++events; });
    game->Events().SubscribeCanceled<EventShot>(&events, [&events](const EventShot&) { --events; });
    game->Events().Subscribe<EventBulletExpired>(&events, [&events](const EventBulletExpired&) { ++events; });
    game->Start();
  }
  for (int slot = 0; slot < 4; ++slot) (slot < 2 ? prompt : late).SendPlayerData(slot, ToyPlayerData{1, slot});
  for (int i = 0; i < 300; ++i) {
    prompt.Step();
    late.Step();
  }
  const long before = allocations.load();
  for (int i = 0; i < 1000; ++i) {
    prompt.Step();
    late.Step();
  }
  EXPECT_EQ(allocations.load() - before, 0);
  EXPECT_GT(events, 0);
  EXPECT_LT(late.VerifiedTick(), late.LocalTick()) << "the late game was predicting";
}

TEST(SyncTest, StepsAllocateNothingAfterWarmUp) {
  ToyAssets assets;
  SyncTest test(ToyConfig(4), MakeToyGame(&assets.database), 8);
  test.SetInputSource([](std::int32_t tick, TickInput& input) {
    for (int slot = 0; slot < 4; ++slot) ToyRandomInput(9, tick, slot, input.slots[slot]);
  });
  test.Start();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(test.Step());
  const long before = allocations.load();
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(test.Step());
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
