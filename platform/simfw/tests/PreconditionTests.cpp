// Programmer errors that would reach outside a frame's arena, its heap or the relay's tables stop the
// process at their precondition. Assertions are compiled into the debug and asan builds; the
// optimised builds skip these tests.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/frame/FrameHeap.h"
#include "platform/simfw/frame/HeapList.h"
#include "platform/simfw/session/LocalRelay.h"

namespace {

using namespace simfw;

#ifdef NDEBUG
// GTEST_SKIP returns from the test, so this has to come before the calls that rely on an assertion
// to stop them.
#define SKIP_WITHOUT_ASSERTIONS() GTEST_SKIP() << "assertions are compiled out of this build"
#else
#define SKIP_WITHOUT_ASSERTIONS() static_cast<void>(0)
#endif

struct Position {
  std::int32_t x, y;
};
struct Unregistered {
  std::int32_t value;
};

ComponentRegistry PositionsOnly() {
  ComponentRegistry registry;
  registry.Register<Position>("Position");
  return registry;
}

// Suites named after the class whose precondition stops the process (gtest runs *DeathTest first).
TEST(FrameDeathTest, CopyFromAFrameOfAnotherLayoutStops) {
  SKIP_WITHOUT_ASSERTIONS();
  const ComponentRegistry registry = PositionsOnly();
  const FrameLayout small{registry, FrameConfig{.maxEntities = 4, .heapBytes = 1024}};
  const FrameLayout large{registry, FrameConfig{.maxEntities = 64, .heapBytes = 65536}};
  Frame into{small, registry};
  const Frame from{large, registry};
  // The call runs in a child process, so into is unchanged here. The second argument is a pattern
  // looked for in the child's error output, so rewording an assertion means updating it here too.
  EXPECT_DEATH(into.CopyFrom(from), "other.layout_ == layout_");
}

TEST(FrameDeathTest, SlotSystemOrComponentTypeOutsideTheArenaStops) {
  SKIP_WITHOUT_ASSERTIONS();
  const ComponentRegistry registry = PositionsOnly();
  const FrameLayout layout{registry, FrameConfig{.maxEntities = 4, .heapBytes = 1024}};
  Frame frame{layout, registry};
  // Sized as the layout asks, which leaves the slot number as the only thing wrong in the two
  // calls below.
  const std::vector<std::byte> record(layout.Config().playerDataRecordBytes);
  // Slots run from 0 to kMaxPlayers - 1, so this is the first one past the end.
  EXPECT_DEATH(frame.SetPlayerData(kMaxPlayers, record.data()), "slot < kMaxPlayers");
  EXPECT_DEATH(frame.SetPlayerData(-1, record.data()), "slot >= 0");
  EXPECT_DEATH(frame.SetSystemEnabled(kMaxSystems, false), "system < kMaxSystems");
  // A live entity, so the stop can only come from the unregistered type.
  const EntityHandle entity = frame.CreateEntity();
  EXPECT_DEATH(static_cast<void>(frame.AddComponent(entity, Unregistered{})),
               "component type not registered");
}

// An 8 KiB heap outside any frame.
struct TestHeap {
  TestHeap() { heap.Reset(); }
  std::vector<std::byte> region = std::vector<std::byte>(8192);
  FrameHeap heap{region.data(), static_cast<std::uint32_t>(region.size())};
};

TEST(FrameHeapDeathTest, FreeingABlockTwiceOrOneNeverAllocatedStops) {
  SKIP_WITHOUT_ASSERTIONS();
  TestHeap test;
  const HeapOffset block = test.heap.Allocate(20);
  ASSERT_TRUE(block.IsAllocated());
  test.heap.Free(block);
  EXPECT_DEATH(test.heap.Free(block), "freed twice or never allocated");
  // The double free above happened only in the child, so here the block has still been freed once.
  // This offset, 16 past the block's own, is one that Allocate never returned.
  EXPECT_DEATH(test.heap.Free(HeapOffset{block.value + 16}), "freed twice or never allocated");
}

TEST(HeapListDeathTest, IndexPastTheEndOrAListNeverAllocatedStops) {
  SKIP_WITHOUT_ASSERTIONS();
  TestHeap test;
  HeapList<std::int32_t> list;
  // Building the view is enough to stop; no element has to be touched.
  EXPECT_DEATH(HeapListView<std::int32_t>(test.heap, list.offset), "used before it was allocated");
  ASSERT_TRUE(AllocateList(test.heap, list, 2));
  HeapListView<std::int32_t> view(test.heap, list.offset);
  ASSERT_TRUE(view.Add(7));
  // The list has room for two but holds one, so index 1 shows that the bound is the count and not
  // the capacity.
  EXPECT_DEATH(static_cast<void>(view[1]), "i < Count");
  EXPECT_DEATH(view.RemoveAt(1), "i < head.count");
  // The handle still owns its block, and allocating over it would lose the only offset by which
  // that block can be freed.
  EXPECT_DEATH(AllocateList(test.heap, list, 2), "!list.IsAllocated");
}

TEST(LocalRelayDeathTest, MoreSlotsThanAFrameHasOrAClientItNeverAdmittedStops) {
  SKIP_WITHOUT_ASSERTIONS();
  EXPECT_DEATH(LocalRelay({.playerCount = kMaxPlayers + 1}), "playerCount <= kMaxPlayers");
  LocalRelay relay({.playerCount = 2});
  const int slots[] = {0};
  // One client takes slot 0 of the two, so 0 is the only client number handed out. Polling as
  // client 1 below must stop even though the relay has a second player slot.
  const int client = relay.Join(slots, 0);
  ASSERT_EQ(client, 0);
  TickInput out;
  EXPECT_DEATH(static_cast<void>(relay.Poll(client + 1, 100, out)), "not a client of this relay");
  EXPECT_DEATH(relay.Leave(-1), "not a client of this relay");
}

}  // namespace
