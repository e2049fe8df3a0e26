/*
 * Pins down the bit layout and failure rules of two bit streams: a general one whose buffer is
 * given at run time and a sized one whose bit count is a template argument. The same Serialize
 * calls write or read depending on how the stream was made, so each layout is checked by writing
 * fields and reading them back in the same order. Failures are sticky: after one, reads yield zero
 * and writes no longer advance. The sized stream is also held to the general one's bytes over
 * random layouts.
 */
#include "platform/simfw/assets/SimBitStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "platform/simfw/assets/SimSizedBitStream.h"

namespace {

using simfw::SimBitStream;
using simfw::SimSizedBitReader;
using simfw::SimSizedBitWriter;

TEST(SimBitStream, PacksLeastSignificantBitFirstWithoutAlignment) {
  std::array<std::uint8_t, 16> buffer{};
  SimBitStream out = SimBitStream::Writer(buffer);
  bool one = true;
  std::int32_t value = 0x12345678;
  std::uint64_t three = 0b101;
  std::int64_t minusOne = -1;
  out.Serialize(one);             // bit 0
  out.Serialize(value);           // bits 1..32
  out.SerializeBits(three, 3);    // bits 33..35
  out.Serialize(minusOne);        // bits 36..99
  ASSERT_TRUE(out.Ok());
  // 1 + 32 + 3 + 64 = 100 bits, which take 12 full bytes and half of a thirteenth.
  EXPECT_EQ(out.BitPosition(), 100U);
  EXPECT_EQ(out.BytesUsed(), 13U);
  // 0x12345678 << 1 | 1 = 0x2468ACF1, low byte first; then bit 32 is value's bit 31 (0).
  const std::array<std::uint8_t, 4> low = {0xF1, 0xAC, 0x68, 0x24};
  for (std::size_t i = 0; i < low.size(); ++i) EXPECT_EQ(buffer[i], low[i]) << i;
  // Byte 4 holds bits 32..39: value's top bit (0), then 101, then four ones of -1, which gives
  // 0x0A | 0xF0 = 0xFA.
  EXPECT_EQ(buffer[4], 0xF0 | (0b101 << 1)) << "the 3 bits, then the low nibble of -1";
  // Bits 96..99 are the last four ones of -1; the upper half of the byte is padding and must stay
  // zero.
  EXPECT_EQ(buffer[12], 0x0F);

  // The span is cut to the 13 bytes used, because FinishedExactly also rejects whole bytes left
  // over and the buffer has 16.
  SimBitStream in = SimBitStream::Reader(std::span(buffer.data(), 13));
  bool oneBack = false;
  std::int32_t valueBack = 0;
  std::uint64_t threeBack = 0;
  std::int64_t minusOneBack = 0;
  in.Serialize(oneBack);
  in.Serialize(valueBack);
  in.SerializeBits(threeBack, 3);
  in.Serialize(minusOneBack);
  EXPECT_TRUE(oneBack);
  EXPECT_EQ(valueBack, value);
  EXPECT_EQ(threeBack, 0b101U);
  EXPECT_EQ(minusOneBack, -1);
  EXPECT_TRUE(in.FinishedExactly());
}

TEST(SimBitStream, ReadingPastTheEndFailsAndYieldsZero) {
  const std::array<std::uint8_t, 3> bytes = {0xFF, 0xFF, 0xFF};
  SimBitStream in = SimBitStream::Reader(bytes);
  // Starts nonzero so that the 0 below has to come from the failed read. Only 24 of the 32 bits
  // asked for exist, and no partial value is handed out.
  std::int32_t value = 7;
  in.Serialize(value);
  EXPECT_FALSE(in.Ok());
  EXPECT_EQ(value, 0);
  bool bit = true;
  in.Serialize(bit);
  EXPECT_FALSE(bit) << "a failed stream stays failed";
  EXPECT_FALSE(in.FinishedExactly());
}

TEST(SimBitStream, FinishedExactlyRejectsLeftoverBytesAndPaddingBits) {
  struct Case {
    std::vector<std::uint8_t> bytes;
    bool exact;
  };
  // Reading 9 bits: two bytes, the last 7 bits must be zero.
  const Case cases[] = {
      {{0xFF, 0x01}, true},
      {{0xFF, 0x03}, false},        // a stray padding bit
      {{0xFF, 0x01, 0x00}, false},  // one byte too many
      {{0xFF}, false},              // short
  };
  for (const Case& c : cases) {
    SimBitStream in = SimBitStream::Reader(c.bytes);
    std::uint64_t value = 0;
    // Takes all of the first byte and bit 0 of the second, so 0x03 leaves bit 1 set in the
    // padding.
    in.SerializeBits(value, 9);
    EXPECT_EQ(in.FinishedExactly(), c.exact) << c.bytes.size() << " bytes, last " << int(c.bytes.back());
  }
}

TEST(SimBitStream, FixedWriterFailsWhenFullWhileGrowableWriterGrows) {
  std::array<std::uint8_t, 4> small{};
  SimBitStream fixed = SimBitStream::Writer(small);
  std::int64_t big = 1;
  // 64 bits do not fit the 32 available; the fixed writer reports this through Ok() instead of
  // writing past its span.
  fixed.Serialize(big);
  EXPECT_FALSE(fixed.Ok());

  std::vector<std::uint8_t> growable;
  SimBitStream grows = SimBitStream::Writer(growable);
  for (std::int64_t i = 0; i < 100; ++i) grows.Serialize(i);
  ASSERT_TRUE(grows.Ok());
  EXPECT_EQ(growable.size(), 800U);
  // Each value takes 8 bytes, so byte 8 is the low byte of the second one, i = 1.
  EXPECT_EQ(growable[8], 1);
}

TEST(SimBitStream, FixedPointTypesUseTheirRawBits) {
  std::array<std::uint8_t, 64> buffer{};
  SimBitStream out = SimBitStream::Writer(buffer);
  simfw::SimVector2 v{simfw::SimFixed::FromRaw(-2), simfw::SimFixed::FromRaw(65536)};
  simfw::SimBool b{1};
  out.Serialize(b);
  out.Serialize(v);
  // The bool travels as a 32-bit value and each coordinate as 64 raw bits, so x starts at byte 4
  // and y at byte 12.
  EXPECT_EQ(out.BitPosition(), 32U + 128U);
  EXPECT_EQ(buffer[0], 1);
  // The low byte of -2 in two's complement.
  EXPECT_EQ(buffer[4], 0xFE);
  EXPECT_EQ(buffer[14], 0x01) << "65536 = byte 2 of the y raw";
}

// The sized stream against the general one: random field widths (0..64 bits, at every bit offset)
// filling its 641 bits exactly, written and read back through both; the sized writer writes over
// bytes that held anything.
TEST(SimSizedBitStream, GivesTheGeneralStreamsBytesAndValues) {
  // 641 = 80 * 8 + 1, so the last byte holds one field bit and seven padding bits.
  constexpr std::size_t kBits = 641;
  std::mt19937_64 random(0x5eed);
  // A generator of its own, so the stale bytes do not shift the sequence of widths and values.
  std::mt19937_64 noise(0x57a1e);
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> widths;
    std::vector<std::uint64_t> values;
    for (int left = 641; left > 0;) {
      // Capping at what is left makes the widths add up to exactly 641. A width of 0 is possible
      // and takes nothing off left, so the loop simply draws again.
      const int width = std::min(left, static_cast<int>(random() % 65));
      widths.push_back(width);
      // Not masked to the width: both writers are also given bits above the field and must agree
      // on dropping them.
      values.push_back(random());
      left -= width;
    }
    std::array<std::uint8_t, SimSizedBitWriter<kBits>::kBytes> general{};
    SimBitStream out = SimBitStream::Writer(general);
    std::array<std::uint8_t, SimSizedBitWriter<kBits>::kWriterBytes> stale{};
    for (auto& byte : stale) byte = static_cast<std::uint8_t>(noise());
    SimSizedBitWriter<kBits> sized(stale);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      // SerializeBits takes its value by reference, so each stream gets its own copy.
      std::uint64_t a = values[i];
      std::uint64_t b = values[i];
      out.SerializeBits(a, widths[i]);
      sized.SerializeBits(b, widths[i]);
    }
    ASSERT_TRUE(out.Ok() && sized.Ok());
    ASSERT_EQ(sized.BitPosition(), 641U);
    // The general buffer began as zeros, so equality also shows that no stale noise survives in
    // the last byte's padding.
    ASSERT_TRUE(std::equal(general.begin(), general.end(), sized.Bytes().begin())) << round;

    SimSizedBitReader<kBits> in(general);
    SimBitStream back = SimBitStream::Reader(general);
    for (std::size_t i = 0; i < widths.size(); ++i) {
      std::uint64_t a = 0;
      std::uint64_t b = 0;
      back.SerializeBits(a, widths[i]);
      in.SerializeBits(b, widths[i]);
      ASSERT_EQ(a, b) << round << " field " << i;
    }
    EXPECT_TRUE(in.FinishedExactly());
  }
}

TEST(SimSizedBitStream, FailsPastItsSizeAndChecksThePadding) {
  using Reader = SimSizedBitReader<9>;
  const std::array<std::uint8_t, 2> bytes = {0xFF, 0x01};
  Reader in(bytes);
  std::uint64_t value = 0;
  in.SerializeBits(value, 9);
  EXPECT_EQ(value, 0x1FFU);
  EXPECT_TRUE(in.FinishedExactly());
  bool bit = true;
  in.Serialize(bit);
  EXPECT_FALSE(bit) << "a read past the size yields zero";
  EXPECT_FALSE(in.Ok());
  EXPECT_FALSE(in.FinishedExactly());

  const std::array<std::uint8_t, 2> strayPadding = {0xFF, 0x03};
  Reader padded(strayPadding);
  padded.SerializeBits(value, 9);
  EXPECT_FALSE(padded.FinishedExactly());
  Reader shortRead(bytes);
  shortRead.SerializeBits(value, 8);
  EXPECT_FALSE(shortRead.FinishedExactly()) << "a layout shorter than the size";

  std::array<std::uint8_t, SimSizedBitWriter<9>::kWriterBytes> stale;
  stale.fill(0xFF);
  SimSizedBitWriter<9> out(stale);
  std::uint64_t word = ~std::uint64_t{0};
  out.SerializeBits(word, 8);
  // 8 + 2 = 10 bits exceed the size of 9, so this write fails as a whole and the position stays at
  // 8.
  out.SerializeBits(word, 2);
  EXPECT_FALSE(out.Ok());
  // One bit would still have fitted at position 8; it is refused only because the stream has
  // already failed.
  out.SerializeBits(word, 1);
  EXPECT_EQ(out.BitPosition(), 8U) << "a failed stream stays failed";
  EXPECT_EQ(out.Bytes()[0], 0xFF);
  EXPECT_EQ(out.Bytes()[1], 0) << "the first value's word is stored whole, zero past the value";
}

}  // namespace
