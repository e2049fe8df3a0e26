/*
 * Checks byte swapping and the conversions between host and network order, using values whose
 * bytes differ so that a wrong order shows. Expected results are either fixed numbers and byte
 * arrays or round trips that must return the starting value.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <bit>

#include "net/Converter.h"
#include "net/Endian.h"

namespace Corvane {
namespace {

TEST(Endian, SwapsReverseTheBytes) {
  // 258 is 0x0102; with its bytes reversed it is 0x0201, which is 513.
  EXPECT_EQ(Endian::SwapInt16(258), 513);
  EXPECT_EQ(Endian::SwapUInt16(0x00FF), 0xFF00);
  EXPECT_EQ(Endian::SwapInt32(1), 1 << 24);
  EXPECT_EQ(Endian::SwapUInt32(0x11223344u), 0x44332211u);
  // -2 is FF in every byte but the lowest, FE, which the swap moves to the top.
  EXPECT_EQ(Endian::SwapInt64(-2), static_cast<std::int64_t>(0xFEFFFFFFFFFFFFFFull));
  EXPECT_EQ(Endian::SwapUInt64(0x0102030405060708ull), 0x0807060504030201ull);
}

TEST(Endian, NetworkOrderBytesAreBigEndian) {
  EXPECT_EQ(Endian::ShortHostToNetworkOrderBytes(0x0102), (std::array<std::uint8_t, 2>{1, 2}));
  EXPECT_EQ(Endian::IntHostToNetworkOrderBytes(258), (std::array<std::uint8_t, 4>{0, 0, 1, 2}));
  EXPECT_EQ(Endian::LongHostToNetworkOrderBytes(0x0102030405060708),
            (std::array<std::uint8_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(Endian::IntNetworkToHostOrderBytes(258), Endian::IntHostToNetworkOrderBytes(258));
  for (const std::int32_t v : {0, 1, -1, 258, 0x7FFFFFFF}) {
    EXPECT_EQ(Endian::IntNetworkToHostOrder(Endian::IntHostToNetworkOrder(v)), v);
    EXPECT_EQ(Endian::LongNetworkToHostOrder(Endian::LongHostToNetworkOrder(v)), v);
  }
  EXPECT_EQ(Endian::ShortNetworkToHostOrder(Endian::ShortHostToNetworkOrder(-300)), -300);
}

// Whatever the device, the named order is what lands in memory.
TEST(Converter, GivesTheValueStoredInTheNamedOrder) {
  using Bytes4 = std::array<std::uint8_t, 4>;
  // bit_cast exposes the bytes as they lie in memory, so the expectation is the same on hosts of
  // either byte order.
  EXPECT_EQ(std::bit_cast<Bytes4>(Converter::GetBigEndian(std::int32_t{0x01020304})), (Bytes4{1, 2, 3, 4}));
  EXPECT_EQ(std::bit_cast<Bytes4>(Converter::GetLittleEndian(std::uint32_t{0x01020304})), (Bytes4{4, 3, 2, 1}));
  using Bytes2 = std::array<std::uint8_t, 2>;
  EXPECT_EQ(std::bit_cast<Bytes2>(Converter::GetBigEndian(std::int16_t{258})), (Bytes2{1, 2}));
  // A conversion either swaps or leaves the value alone, depending on the host, so applying it
  // twice restores the value.
  EXPECT_EQ(Converter::GetBigEndian(Converter::GetBigEndian(std::int64_t{-5})), -5);
  EXPECT_EQ(Converter::swapByteOrder(std::uint64_t{0x0102030405060708}), 0x0807060504030201u);
  EXPECT_EQ(Converter::swapByteOrder(std::int16_t{258}), 513);
}

}  // namespace
}  // namespace Corvane
