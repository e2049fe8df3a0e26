#include "platform/simfw/frame/PlayerSlot.h"

#include <gtest/gtest.h>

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

}  // namespace
