/*
 * Checks that a button derives press, release and hold from the ticks of its last transitions, and
 * that only the held state goes over the wire. The first test feeds one button a sequence of
 * updates; the second writes a single bit and reads it back into ticks.
 */
#include "platform/simfw/frame/SimButton.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using simfw::SimButton;

TEST(SimButton, RecordsOnePressPerHoldAndTheReleaseTick) {
  struct Step {
    std::int32_t tick;
    bool held;
    std::int32_t release, press;
    bool pressed, released;
  };
  // A press in the match's first tick (both ticks still 0), a release, a held press, a release, a
  // new press.
  const std::vector<Step> steps = {
      {9, true, 0, 9, true, false},     {10, false, 10, 9, false, true},  {11, true, 10, 11, true, false},
      {12, true, 10, 11, false, false}, {13, true, 10, 11, false, false}, {14, false, 14, 11, false, true},
      {15, false, 14, 11, false, false}, {16, true, 14, 16, true, false},
  };
  SimButton button;
  // One button carries through all steps, so order matters: at tick 12 it is still held, but
  // pressTick stays 11 and WasPressed turns false.
  for (const Step& s : steps) {
    button.Update(s.tick, s.held);
    EXPECT_EQ(button.releaseTick, s.release) << s.tick;
    EXPECT_EQ(button.pressTick, s.press) << s.tick;
    EXPECT_EQ(button.currentTick, s.tick);
    EXPECT_EQ(button.WasPressed(), s.pressed) << s.tick;
    EXPECT_EQ(button.WasReleased(), s.released) << s.tick;
    EXPECT_EQ(button.IsHeld(), s.held) << s.tick;
  }
}

TEST(SimButton, TravelsAsOneBitAndReadsBackAsTheClientConversion) {
  for (bool held : {false, true}) {
    SimButton button;
    button.Update(40, held);
    std::array<std::uint8_t, 1> byte{};
    simfw::SimBitStream out = simfw::SimBitStream::Writer(byte);
    button.SerializeHeld(out);
    EXPECT_EQ(out.BitPosition(), 1U);
    EXPECT_EQ(byte[0], held ? 1 : 0);
    // Starts with 9 in every field, so the read has to overwrite all three.
    SimButton back{9, 9, 9};
    simfw::SimBitStream in = simfw::SimBitStream::Reader(byte);
    back.SerializeHeld(in);
    const SimButton expected = SimButton::FromHeld(held);
    EXPECT_EQ(back.releaseTick, held ? 0 : 1);
    EXPECT_EQ(back.pressTick, expected.pressTick);
    EXPECT_EQ(back.currentTick, 1);
    EXPECT_EQ(back.IsHeld(), held);
  }
}

}  // namespace
