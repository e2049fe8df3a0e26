/*
 * Checks that a player slot stores its index plus one, so a zeroed slot means none, and that
 * negative raws also give index -1.
 */
#include "platform/simfw/frame/PlayerSlot.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using simfw::PlayerSlot;

TEST(PlayerSlot, RawIsSlotPlusOneAndZeroIsNone) {
  EXPECT_EQ(PlayerSlot::FromIndex(0).raw, 1);
  EXPECT_EQ(PlayerSlot::FromIndex(19).Index(), 19);
  EXPECT_TRUE(PlayerSlot{}.IsNone());
  EXPECT_EQ(PlayerSlot{}.Index(), -1);
  EXPECT_EQ(PlayerSlot::FromIndex(3).ToString(), "[Player:3]");
  EXPECT_EQ(PlayerSlot{}.ToString(), "[Player:None]");
}

TEST(PlayerSlot, RawsNoSlotHasGiveIndexMinusOne) {
  // Subtracting one from INT32_MIN would overflow.
  for (const std::int32_t raw : {-1, -20, INT32_MIN}) EXPECT_EQ(PlayerSlot{raw}.Index(), -1) << raw;
  EXPECT_EQ(PlayerSlot{INT32_MAX}.Index(), INT32_MAX - 1);
}

}  // namespace
