/*
 * Checks how a relay room turns per-slot submissions into confirmed ticks. An owner claims slots
 * from a live tick on and submits data for them; a tick confirms once no claimed, live slot still
 * owes its data. The second test releases and reclaims a slot to show which ticks wait for it and
 * which confirmed ticks stay readable.
 */
#include "platform/simfw/session/RelayRoom.h"

#include <gtest/gtest.h>

namespace {

using namespace simfw;

SlotTickData Data(std::uint8_t value) {
  SlotTickData data;
  data.inputBytes = 1;
  data.input[0] = value;
  return data;
}

TEST(RelayRoom, ConfirmsATickOnceEveryExpectedSlotSentIt) {
  RelayRoom room({.playerCount = 3, .firstTick = 8, .windowTicks = 4, .historyTicks = 4});
  const int a[] = {0, 2};
  const int b[] = {1};
  ASSERT_TRUE(room.Claim(7, a, 9));
  ASSERT_TRUE(room.Claim(4, b, 9));
  EXPECT_FALSE(room.Claim(5, b, 9)) << "owned";
  EXPECT_EQ(room.FreeSlotCount(), 0);

  EXPECT_EQ(room.Submit(7, 0, 9, Data(1)), RelaySubmit::kAccepted);
  EXPECT_EQ(room.Submit(7, 2, 9, Data(2)), RelaySubmit::kAccepted);
  EXPECT_EQ(room.Submit(7, 0, 9, Data(9)), RelaySubmit::kDuplicate) << "the first one stands";
  EXPECT_EQ(room.Submit(7, 1, 9, Data(3)), RelaySubmit::kRefused) << "not its slot";
  // Slot 1 still owes tick 9, so the confirmed tick stays at firstTick, 8, which counts as
  // confirmed from the start.
  EXPECT_EQ(room.ConfirmedTick(), 8);
  EXPECT_EQ(room.Submit(4, 1, 9, Data(3)), RelaySubmit::kAccepted);
  ASSERT_EQ(room.ConfirmedTick(), 9);
  const TickInput* nine = room.Confirmed(9);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(nine->slots[0].input[0], 1);
  EXPECT_EQ(nine->slots[1].flags & kSlotConnected, kSlotConnected);
  EXPECT_EQ(room.Submit(4, 1, 9, Data(3)), RelaySubmit::kLate);
  // With tick 9 confirmed and a window of 4, tick 14 lies past 9 + 4 = 13.
  EXPECT_EQ(room.Submit(4, 1, 9 + 5, Data(3)), RelaySubmit::kRefused) << "beyond the window";
}

TEST(RelayRoom, ReleasedSlotsStopCountingAndLateSlotsCountFromTheirLiveTick) {
  RelayRoom room({.playerCount = 2, .firstTick = 0, .windowTicks = 8, .historyTicks = 3});
  const int zero[] = {0};
  const int one[] = {1};
  ASSERT_TRUE(room.Claim(1, zero, 1));
  ASSERT_TRUE(room.Claim(2, one, 1));
  room.Submit(1, 0, 1, Data(1));
  room.Submit(1, 0, 2, Data(1));
  room.Submit(2, 1, 2, Data(5));  // tick 2 of slot 1: dropped with its owner
  EXPECT_EQ(room.ConfirmedTick(), 0);
  room.Release(2);
  // Slot 0's ticks 1 and 2 were already in, so the release alone confirms both, with no further
  // submit.
  EXPECT_EQ(room.ConfirmedTick(), 2) << "slot 1 no longer holds them up";
  EXPECT_EQ(room.Confirmed(2)->slots[1].flags, 0) << "a released slot's data does not count";
  EXPECT_EQ(room.OwnerOf(1), -1);

  // Slot 1 comes back from tick 5: ticks 3 and 4 go without it.
  ASSERT_TRUE(room.Claim(3, one, 5));
  EXPECT_EQ(room.Submit(3, 1, 4, Data(7)), RelaySubmit::kRefused) << "before its live tick";
  for (std::int32_t tick = 3; tick <= 5; ++tick) room.Submit(1, 0, tick, Data(1));
  // Ticks 3 and 4 needed slot 0 only; tick 5 has slot 0's data but waits for slot 1.
  EXPECT_EQ(room.ConfirmedTick(), 4);
  room.Submit(3, 1, 5, Data(7));
  EXPECT_EQ(room.ConfirmedTick(), 5);
  EXPECT_EQ(room.Confirmed(5)->slots[1].input[0], 7);
  // 5 - 3 + 1 = 3, so ticks 3, 4 and 5 remain and tick 2 is gone.
  EXPECT_EQ(room.OldestKept(), 3) << "three ticks kept";
  EXPECT_EQ(room.Confirmed(2), nullptr);
}

}  // namespace
