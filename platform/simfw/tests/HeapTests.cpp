/*
 * Exercises the heap that frames keep their collections in, and the list and dictionary built on
 * it, over a plain byte region with no frame around it. A collection is a small handle holding an
 * offset; a view made from the heap and that offset does the adding, removing and lookup. The
 * tests allocate through the handle, work through views, and in several cases free the handle and
 * expect the bytes in use to return to zero.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/simfw/frame/HeapDictionary.h"
#include "platform/simfw/frame/HeapList.h"

namespace {

using namespace simfw;


// An 8 KiB heap outside any frame.
struct TestHeap {
  TestHeap() { heap.Reset(); }
  std::vector<std::byte> region = std::vector<std::byte>(8192);
  // Must stay declared after region: members initialise in declaration order, and this one takes
  // the address of region's buffer.
  FrameHeap heap{region.data(), static_cast<std::uint32_t>(region.size())};
};

// A dictionary with int32 keys in a heap of its own, allocated with room for `capacity`.
template <class V>
struct TestDictionary {
  explicit TestDictionary(std::uint32_t capacity)
      : dictionary([&] {
          HeapDictionary<std::int32_t, V> allocated;
          // EXPECT rather than ASSERT, because ASSERT returns void and this lambda returns the
          // handle.
          EXPECT_TRUE(AllocateDictionary(test.heap, allocated, capacity));
          return allocated;
        }()),
        view(test.heap, dictionary.offset) {}
  // Declared first because the initialisers of dictionary and view both use its heap.
  TestHeap test;
  HeapDictionary<std::int32_t, V> dictionary;
  HeapDictionaryView<std::int32_t, V> view;
};

TEST(FrameHeap, ReusesFreedBlocksZeroedAndReportsFull) {
  TestHeap test;
  FrameHeap& heap = test.heap;
  const HeapOffset a = heap.Allocate(20);
  ASSERT_TRUE(a.IsAllocated());
  // Dirties the block, so the zero read after reuse proves that the heap cleared it.
  heap.Resolve(a)[0] = std::byte{0x7F};
  heap.Free(a);
  const HeapOffset b = heap.Allocate(24);  // same size class
  EXPECT_EQ(b, a);
  EXPECT_EQ(heap.Resolve(b)[0], std::byte{0});
  EXPECT_FALSE(heap.Allocate(100000).IsAllocated());
  heap.Free(HeapOffset{});  // no-op
  // Only b is live, and its 24 bytes count as 32; the refused request and the empty free added
  // nothing.
  EXPECT_EQ(heap.BytesInUse(), 32U);
}

TEST(HeapList, GrowsKeepingHandleAndOrder) {
  TestHeap test;
  FrameHeap& heap = test.heap;
  HeapList<std::int32_t> list;
  ASSERT_TRUE(AllocateList(heap, list, 0));
  // Copied before any growth. Reading all 100 values through this copy shows that growing never
  // changes the offset a handle holds.
  const HeapList<std::int32_t> handle = list;
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(HeapListView<std::int32_t>(heap, list.offset).Add(i * 3));
  HeapListView<std::int32_t> view(heap, handle.offset);
  ASSERT_EQ(view.Count(), 100U);
  EXPECT_GE(view.Capacity(), 100U);
  int expected = 0;
  for (std::int32_t value : view) {
    EXPECT_EQ(value, expected);
    expected += 3;
  }
  // The list holds 0, 3, 6 and so on to 297. Dropping index 0 leaves 3 * (i + 1) at index i, so 30
  // sits at index 9; removing it moves 33 there and leaves 27 at index 8.
  view.RemoveAt(0);
  EXPECT_TRUE(view.Remove(30));
  EXPECT_FALSE(view.Remove(31));
  EXPECT_EQ(view[0], 3);
  EXPECT_EQ(view[8], 27);
  EXPECT_EQ(view[9], 33);
  EXPECT_EQ(view.IndexOf(33), 9);
  view.Clear();
  EXPECT_EQ(view.Count(), 0U);
  FreeList(heap, list);
  EXPECT_FALSE(list.IsAllocated());
  EXPECT_EQ(heap.BytesInUse(), 0U);
}

TEST(HeapList, FullHeapLeavesListUnchanged) {
  TestHeap test;
  FrameHeap& heap = test.heap;
  HeapList<std::int64_t> list;
  ASSERT_TRUE(AllocateList(heap, list, 4));
  HeapListView<std::int64_t> view(heap, list.offset);
  // Serves as both the next value and the count of successful adds, since it advances only when
  // Add succeeds. The first refusal ends the loop, so the last stored value must be added - 1.
  int added = 0;
  while (view.Add(added)) ++added;
  EXPECT_GT(added, 4);
  ASSERT_EQ(view.Count(), static_cast<std::uint32_t>(added));
  EXPECT_EQ(view[static_cast<std::uint32_t>(added - 1)], added - 1);
}

TEST(HeapDictionary, IteratesInInsertionOrderAcrossGrowthAndRemoval) {
  TestDictionary<std::int64_t> test(2);
  auto& view = test.view;
  const std::vector<std::int32_t> keys = {1200, 7, 400, 19, 500, 0, -3, 401, 1201, 6, 2, 88};
  for (std::int32_t key : keys) ASSERT_TRUE(view.Add(key, key * 10));
  EXPECT_TRUE(view.Remove(19));
  EXPECT_TRUE(view.Remove(1200));
  EXPECT_FALSE(view.Remove(19));
  // A removed key that is added again goes to the end with its new value, not back to its old
  // place.
  ASSERT_TRUE(view.Add(19, 1));

  std::vector<std::pair<std::int32_t, std::int64_t>> seen;
  for (const auto& entry : view) seen.emplace_back(entry.key, entry.value);
  const std::vector<std::pair<std::int32_t, std::int64_t>> expected = {
      {7, 70}, {400, 4000}, {500, 5000}, {0, 0}, {-3, -30}, {401, 4010}, {1201, 12010},
      {6, 60}, {2, 20},     {88, 880},   {19, 1}};
  EXPECT_EQ(seen, expected);
  for (const auto& [key, value] : expected) {
    ASSERT_NE(view.TryGet(key), nullptr) << key;
    EXPECT_EQ(*view.TryGet(key), value);
  }
  EXPECT_EQ(view.TryGet(1200), nullptr);
}

TEST(HeapDictionary, AddRejectsRepeatedKeyWhileSetReplaces) {
  TestDictionary<std::int32_t> test(0);
  auto& view = test.view;
  EXPECT_FALSE(view.Contains(5));
  EXPECT_TRUE(view.Add(5, 1));
  EXPECT_FALSE(view.Add(5, 2));
  // The refused Add must not have overwritten the first value.
  EXPECT_EQ(*view.TryGet(5), 1);
  EXPECT_TRUE(view.Set(5, 3));
  EXPECT_TRUE(view.Set(6, 4));
  EXPECT_EQ(*view.TryGet(5), 3);
  EXPECT_EQ(view.Count(), 2U);
  view.Clear();
  EXPECT_FALSE(view.Contains(6));
  FreeDictionary(test.test.heap, test.dictionary);
  EXPECT_EQ(test.test.heap.BytesInUse(), 0U);
}

// A hint is remembered outside the heap, across removals (entries shift), clears (removed entries
// are zeroed, so key 0 is the trap) and restores of older bytes: whatever it holds, the hinted lookup
// must give the plain lookup's answer.
TEST(HeapDictionary, HintedLookupAnswersAsThePlainOneWhateverTheHint) {
  TestDictionary<std::int32_t> test(4);
  auto& view = test.view;
  std::vector<std::byte>& region = test.test.region;
  constexpr std::int32_t kKeys = 24;
  // One hint per key, kept through every step and never reset, so hints go stale as entries move
  // or vanish.
  std::vector<std::uint32_t> hints(kKeys, 0);
  hints[3] = 1000;  // far past the entries
  // Taken while the dictionary is empty, so a restore drawn before any save still has valid bytes
  // to return to.
  std::vector<std::byte> saved = region;
  std::uint64_t seed = 12345;
  const auto next = [&seed](std::uint32_t bound) {
    // A fixed seed makes every run identical. The high bits are used because the low bits of such
    // a generator repeat quickly.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<std::uint32_t>((seed >> 33) % bound);
  };
  for (int step = 0; step < 2000; ++step) {
    const auto key = static_cast<std::int32_t>(next(kKeys));
    // Of 12 draws, one each clears, saves and restores, three remove and six set, so the
    // dictionary tends to fill between clears.
    switch (next(12)) {
      case 0: view.Clear(); break;
      case 1: saved = region; break;
      // Both vectors have the same size, so the assignment copies into the existing buffer and the
      // heap's pointer stays valid.
      case 2: region = saved; break;
      case 3: case 4: case 5: view.Remove(key); break;
      default: view.Set(key, step); break;
    }
    for (std::int32_t k = 0; k < kKeys; ++k) {
      // Compares addresses, not values: both lookups must give the same entry, or both null.
      ASSERT_EQ(view.TryGet(k, hints[static_cast<std::size_t>(k)]), view.TryGet(k)) << "step " << step << " key " << k;
    }
  }
}

}  // namespace
