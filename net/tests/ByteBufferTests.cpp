/*
 * Pins the byte layout ByteBuffer writes and the way it refuses a call. A buffer either writes or
 * reads, and CopyToReader gives a reader over what was written. A refused write returns false and
 * a refused read nullopt.
 */
#include "net/ByteBuffer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace Corvane {
namespace {

TEST(ByteBuffer, WritesTheWireLayoutAndReadsItBack) {
  ByteBuffer out;
  ASSERT_TRUE(out.WriteByte(0xAB) && out.WriteBool(true) && out.WriteShort(-2) && out.WriteInt(0x01020304) &&
              out.WriteLong(-1) && out.WriteFloat(1.0F) && out.WriteDouble(-2.0) && out.WriteString("球") &&
              out.WriteBytes(std::vector<std::uint8_t>{9, 8}));
  // Integers and counts are little-endian, so -2 is FE FF, but floating-point values are
  // big-endian, so 1.0F is 3F 80 00 00. The string has a two-byte count of its UTF-8 bytes, here
  // 3, and the byte array a four-byte count.
  const Bytes expected = {0xAB, 1,    0xFE, 0xFF, 4,    3,    2,    1,    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0xFF, 0xFF, 0x3F, 0x80, 0,    0,    0xC0, 0,    0,    0,    0,    0,    0,    0,
                          3,    0,    0xE7, 0x90, 0x83, 2,    0,    0,    0,    9,    8};
  EXPECT_EQ(out.ToBytes(), expected);

  ByteBuffer in = out.CopyToReader();
  EXPECT_EQ(in.ReadByte(), 0xAB);
  EXPECT_EQ(in.ReadBool(), true);
  EXPECT_EQ(in.ReadShort(), -2);
  EXPECT_EQ(in.ReadInt(), 0x01020304);
  EXPECT_EQ(in.ReadLong(), -1);
  EXPECT_EQ(in.ReadFloat(), 1.0F);
  EXPECT_EQ(in.ReadDouble(), -2.0);
  EXPECT_EQ(in.ReadString(), "球");
  EXPECT_EQ(in.ReadBytes(), (Bytes{9, 8}));
  EXPECT_EQ(in.ReadByte(), std::nullopt);  // at the end
  EXPECT_TRUE(in.Unread().empty());

  ByteBuffer partly = out.CopyToReader();
  ASSERT_EQ(partly.ReadByte(), 0xAB);
  EXPECT_EQ(partly.Unread(), Bytes(expected.begin() + 1, expected.end()));
  EXPECT_TRUE(out.Unread().empty()) << "a writing buffer has nothing to read";
}

TEST(ByteBuffer, RefusesWhatItCannotDo) {
  const Bytes two = {2};
  ByteBuffer in{std::span<const std::uint8_t>(two)};
  EXPECT_EQ(in.ReadBool(), false);  // only the byte 1 is true
  EXPECT_FALSE(in.WriteByte(1));    // a reading buffer
  EXPECT_EQ(ByteBuffer().ReadByte(), std::nullopt);  // a writing buffer
  EXPECT_FALSE(ByteBuffer(std::nullopt).IsReading());

  struct Counted {
    Bytes bytes;
    std::int32_t count;
  };
  // The first four bytes are the count: -1 in one case, and in the other 5 with a single byte
  // behind it.
  for (const Counted& c : {Counted{{0xFF, 0xFF, 0xFF, 0xFF, 1}, -1}, Counted{{5, 0, 0, 0, 1}, 5}}) {
    ByteBuffer counted{std::span<const std::uint8_t>(c.bytes)};
    EXPECT_EQ(counted.ReadBytes(), std::nullopt);
    EXPECT_EQ(counted.ReadInt(), c.count);  // the failed read left the position
  }

  // A byte array of count 0 reads as empty (its read once copied into a null span).
  const Bytes empty = {0, 0, 0, 0, 7};
  ByteBuffer emptyArray{std::span<const std::uint8_t>(empty)};
  EXPECT_EQ(emptyArray.ReadBytes(), Bytes{});
  // Getting the 7 shows that the empty array used up its four count bytes and no more.
  EXPECT_EQ(emptyArray.ReadByte(), 7);

  ByteBuffer out;
  // 65535 is the most a two-byte count can hold, so one byte more must be refused.
  EXPECT_FALSE(out.WriteString(std::string(65536, 'x')));
  EXPECT_TRUE(out.WriteString(std::string(65535, 'x')));
  // Close also discards the string just written, so ToBytes comes back empty.
  out.Close();
  EXPECT_FALSE(out.WriteByte(1));
  EXPECT_TRUE(out.ToBytes().empty());
}

}  // namespace
}  // namespace Corvane
