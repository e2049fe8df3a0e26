/*
 * Checks where bit sets of several sizes keep their bits, in memory and when serialised, and that
 * debug builds stop on a bit past the end. Frames and streams depend on the exact words, so the
 * layout is compared with one computed separately.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/simfw/assets/SimBitStream.h"
#include "platform/simfw/frame/BitSet.h"

namespace simfw {
namespace {

template <class Set>
void ExpectWordLayout(std::size_t words) {
  EXPECT_EQ(Set::kWords, words);
  EXPECT_EQ(sizeof(Set), words * 8);
  const std::size_t last = Set::kBits - 1;
  std::vector<std::size_t> bits{0, 5, last};
  // The 20-bit set has a single word, so bit 64 is tried only where a second word exists.
  if (Set::kBits > 64) bits.push_back(64);
  Set set;
  std::vector<std::uint64_t> expected(words);
  for (std::size_t bit : bits) {
    set.Set(bit);
    expected[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  EXPECT_EQ(std::vector<std::uint64_t>(set.words.begin(), set.words.end()), expected) << Set::kBits;
  EXPECT_TRUE(set.Test(last));
  EXPECT_FALSE(set.Test(last - 1));
  set.Clear(last);
  EXPECT_FALSE(set.Test(last));
  EXPECT_TRUE(set.Test(5));
}

TEST(BitSet, BitsLiveInWordBDiv64AtPositionBMod64UpToTheLastBit) {
  ExpectWordLayout<BitSet20>(1);
  ExpectWordLayout<BitSet128>(2);
  ExpectWordLayout<BitSet256>(4);
  ExpectWordLayout<BitSet512>(8);
  ExpectWordLayout<BitSet1024>(16);
  ExpectWordLayout<BitSet2048>(32);
  ExpectWordLayout<BitSet4096>(64);
}

TEST(BitSet, SerialisesAsItsRawWords) {
  BitSet128 set;
  set.Set(3);
  set.Set(127);
  std::vector<std::uint8_t> bytes;
  auto writer = SimBitStream::Writer(bytes);
  set.Serialize(writer);
  ASSERT_EQ(bytes.size(), 16U);
  EXPECT_EQ(bytes[0], 0x08);
  // Bit 127 is the top bit of word 1, which little-endian order puts in the last byte.
  EXPECT_EQ(bytes[15], 0x80);

  BitSet128 back;
  auto reader = SimBitStream::Reader(bytes);
  back.Serialize(reader);
  EXPECT_TRUE(reader.FinishedExactly());
  EXPECT_EQ(back, set);
}

#ifndef NDEBUG
TEST(BitSetDeathTest, SettingOrClearingPastTheSizeFailsTheAssertion) {
  BitSet20 small;
  // Bit 20 would still fit in the set's 64-bit word, so only the assertion can notice it.
  EXPECT_DEATH(small.Set(20), "");
  EXPECT_DEATH(small.Clear(20), "");
  BitSet4096 large;
  EXPECT_DEATH(large.Set(4096), "");
}
#endif

}  // namespace
}  // namespace simfw
