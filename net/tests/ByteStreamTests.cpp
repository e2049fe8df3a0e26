/*
 * Checks BufferMemoryStream and MemoryStreamTool against literal bytes, and checks that values
 * read back unchanged. Reads and writes share one position, which is why the tests set it to 0
 * between writing and reading. A BufferMemoryStream either grows as it is written or works on a
 * fixed array given to it. A read that does not fit gives nullopt, a write that does not fit gives
 * false, and neither may move the position.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "net/BufferMemoryStream.h"
#include "net/MemoryStreamTool.h"

namespace Corvane {
namespace {

// Runs one write on an empty stream and returns the content. The write's own result is checked
// here, so a refusal shows up apart from wrong bytes.
Bytes Written(const std::function<bool(BufferMemoryStream&)>& write) {
  BufferMemoryStream s;
  EXPECT_TRUE(write(s));
  return s.ToArray();
}

TEST(BufferMemoryStream, WritesTheDocumentedBytes) {
  struct Case {
    const char* name;
    std::function<bool(BufferMemoryStream&)> write;
    Bytes expected;
  };
  // Only the int calls choose a byte order; the rest is little-endian, counts included. 258 is
  // 0x0102, so it ends in 01 02 when big and starts with 02 01 when little. 1.0f is 0x3F800000 and
  // comes out as 00 00 80 3F, the reverse of ByteBuffer's order. Strings and byte blocks start
  // with a two-byte count.
  const Case cases[] = {
      {"int big", [](auto& s) { return s.WriteInt(258, true); }, {0x00, 0x00, 0x01, 0x02}},
      {"int little", [](auto& s) { return s.WriteInt(258, false); }, {0x02, 0x01, 0x00, 0x00}},
      {"negative int big", [](auto& s) { return s.WriteInt(-2, true); }, {0xFF, 0xFF, 0xFF, 0xFE}},
      {"utf8", [](auto& s) { return s.WriteUTF8String("abc"); }, {0x03, 0x00, 0x61, 0x62, 0x63}},
      {"empty utf8", [](auto& s) { return s.WriteUTF8String(""); }, {0x00, 0x00}},
      {"bytes", [](auto& s) { return s.WriteBytes(Bytes{9, 8}); }, {0x02, 0x00, 0x09, 0x08}},
      {"bool", [](auto& s) { return s.WriteBool(true) && s.WriteBool(false); }, {0x01, 0x00}},
      {"ushort", [](auto& s) { return s.WriteUShort(0xABCD); }, {0xCD, 0xAB}},
      {"float", [](auto& s) { return s.WriteFloat(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"double", [](auto& s) { return s.WriteDouble(-2.0); }, {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
      {"long", [](auto& s) { return s.WriteLong(-1); }, Bytes(8, 0xFF)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Written(c.write), c.expected) << c.name;
  }
}

TEST(BufferMemoryStream, ReadsBackEveryTypeAtItsWidth) {
  BufferMemoryStream s;
  // Many values sit where a wrong type would show: 65535 would come back as -1 from a signed
  // short, and 4000000000 does not fit a signed 32-bit int.
  ASSERT_TRUE(s.WriteShort(-32768) && s.WriteUShort(65535) && s.WriteInt(-7, true) && s.WriteInt(-7, false) &&
              s.WriteUInt(4000000000u) && s.WriteLong(std::numeric_limits<std::int64_t>::min()) &&
              s.WriteULong(std::numeric_limits<std::uint64_t>::max()) && s.WriteFloat(-0.5f) &&
              s.WriteDouble(1e300) && s.WriteBool(true) && s.WriteUTF8String("中文") && s.WriteBytes(Bytes{1, 2, 3}));
  // The fixed-width values take 45 bytes. The two characters are three UTF-8 bytes each, which
  // with the count makes 8, and the block adds 5, for 58 in all.
  EXPECT_EQ(s.Length(), std::size_t{2 + 2 + 4 + 4 + 4 + 8 + 8 + 4 + 8 + 1 + (2 + 6) + (2 + 3)});
  s.SetPosition(0);
  EXPECT_EQ(s.ReadShort(), -32768);
  EXPECT_EQ(s.ReadUShort(), 65535);
  EXPECT_EQ(s.ReadInt(true), -7);
  EXPECT_EQ(s.ReadInt(false), -7);
  EXPECT_EQ(s.ReadUInt(), 4000000000u);
  EXPECT_EQ(s.ReadLong(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(s.ReadULong(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(s.ReadFloat(), -0.5f);
  EXPECT_EQ(s.ReadDouble(), 1e300);
  EXPECT_EQ(s.ReadBool(), true);
  EXPECT_EQ(s.ReadUTF8String(), "中文");
  EXPECT_EQ(s.ReadBytes(), (Bytes{1, 2, 3}));
  EXPECT_EQ(s.Position(), s.Length());
  EXPECT_EQ(s.ReadBool(), std::nullopt);
}

TEST(BufferMemoryStream, ReadsOfTheDocumentedBytes) {
  std::array<std::uint8_t, 4> header{0x00, 0x00, 0x01, 0x00};
  BufferMemoryStream s(header);
  // The same bytes read as little-endian would give 65536.
  EXPECT_EQ(s.ReadInt(true), 256);
  std::array<std::uint8_t, 2> flags{0x02, 0x01};
  BufferMemoryStream b(flags);
  // A byte of 2 is false: only 1 counts as true, not every nonzero value.
  EXPECT_EQ(b.ReadBool(), false);
  EXPECT_EQ(b.ReadBool(), true);
}

TEST(BufferMemoryStream, ReadPastTheEndFailsAndKeepsThePosition) {
  // Three bytes: every wider read, and a counted block claiming more than is left, must fail.
  std::array<std::uint8_t, 3> bytes{0x05, 0x00, 0x41};
  BufferMemoryStream s(bytes);
  // Leaves two bytes, too few for any of the four- and eight-byte reads below.
  s.SetPosition(1);
  EXPECT_EQ(s.ReadInt(true), std::nullopt);
  EXPECT_EQ(s.ReadInt(false), std::nullopt);
  EXPECT_EQ(s.ReadUInt(), std::nullopt);
  EXPECT_EQ(s.ReadLong(), std::nullopt);
  EXPECT_EQ(s.ReadULong(), std::nullopt);
  EXPECT_EQ(s.ReadFloat(), std::nullopt);
  EXPECT_EQ(s.ReadDouble(), std::nullopt);
  EXPECT_EQ(s.Position(), 1u);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadUTF8String(), std::nullopt);  // count 5, one byte follows
  EXPECT_EQ(s.ReadBytes(), std::nullopt);
  EXPECT_EQ(s.Position(), 0u);
  // The position may be set beyond the end; reads from there find nothing.
  s.SetPosition(10);
  EXPECT_EQ(s.ReadShort(), std::nullopt);
  std::array<std::uint8_t, 4> out{};
  EXPECT_EQ(s.Read(out), 0u);
  // One byte is left, so Read into four bytes copies that one and returns 1 instead of failing.
  s.SetPosition(2);
  EXPECT_EQ(s.Read(std::span<std::uint8_t>()), 0u);  // no room: nothing copied, not even from a null span
  EXPECT_EQ(s.Read(out), 1u);
}

TEST(BufferMemoryStream, CountedBlocksUpTo65535Bytes) {
  // The sizes lie at, just above and well above the limit of a two-byte count.
  for (const std::size_t size : {std::size_t{65535}, std::size_t{65536}, std::size_t{70000}}) {
    const bool fits = size <= 65535;
    BufferMemoryStream s;
    ASSERT_TRUE(s.WriteBool(true));
    EXPECT_EQ(s.WriteUTF8String(std::string(size, 'x')), fits) << size;
    EXPECT_EQ(s.WriteBytes(Bytes(size, 7)), fits) << size;
    // A refused block must not leave even its count behind. At 65535 the length is 1 + 2 * 65537 =
    // 131075; at the larger sizes it stays at the 1 byte of the bool.
    EXPECT_EQ(s.Length(), fits ? 1 + 2 * (2 + size) : 1) << size;
    MemoryStreamTool t;
    EXPECT_EQ(t.WriteUTF8String(std::string(size, 'y')), fits) << size;
    EXPECT_EQ(t.Length(), fits ? 2 + size : 0) << size;
  }
}

TEST(BufferMemoryStream, FixedArrayIsWrittenInPlaceAndNeverGrows) {
  std::array<std::uint8_t, 6> bytes{};
  // The stream uses the array itself, so writes show up in bytes, and its length is 6 before
  // anything is written.
  BufferMemoryStream s(bytes);
  EXPECT_EQ(s.Length(), 6u);
  ASSERT_TRUE(s.WriteInt(0x01020304, true));
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[3], 0x04);
  EXPECT_FALSE(s.WriteInt(1, false));   // 2 bytes left
  EXPECT_FALSE(s.WriteUTF8String("ab"));  // needs 4
  EXPECT_EQ(s.Position(), 4u);
  // Either refused write would have put a nonzero byte here first, 1 from the int or 2 from the
  // string's count, so the zero shows that nothing was written in part.
  EXPECT_EQ(bytes[4], 0);
  ASSERT_TRUE(s.WriteShort(-1));
  EXPECT_FALSE(s.SetLength(7));
  // The position is 6 by now, so this also shrinks the stream to below its position. ToArray goes
  // by the length.
  ASSERT_TRUE(s.SetLength(2));
  EXPECT_EQ(s.ToArray(), (Bytes{0x01, 0x02}));
}

TEST(BufferMemoryStream, StreamOperationsAppendCompactAndEmpty) {
  BufferMemoryStream s;
  // Moves past the end of an empty stream; the one-byte write at 3 then makes the length 4.
  s.SetPosition(3);
  ASSERT_TRUE(s.Write(Bytes{9}));
  EXPECT_EQ(s.ToArray(), (Bytes{0, 0, 0, 9}));  // the gap reads as zeros
  ASSERT_TRUE(s.SetLength(6));
  EXPECT_EQ(s.ToArray(), (Bytes{0, 0, 0, 9, 0, 0}));
  ASSERT_TRUE(s.SetLength(0));
  EXPECT_TRUE(s.Contents().empty());
}

TEST(MemoryStreamTool, LittleEndianEverywhere) {
  MemoryStreamTool s;
  // The argument's type picks the width of WriteUInt: eight bytes for the 64-bit value, four for
  // the 32-bit one. Bit 40 is the lowest bit of byte 5, counted from 0, so the 0x01 is the sixth
  // of its eight bytes.
  ASSERT_TRUE(s.WriteInt(258) && s.WriteUInt(std::uint64_t{1} << 40) && s.WriteUInt(std::uint32_t{5}) &&
              s.WriteUTF8String("ok"));
  const Bytes expected{0x02, 0x01, 0, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 5, 0, 0, 0, 2, 0, 'o', 'k'};
  EXPECT_EQ(s.ToArray(), expected);
  s.SetPosition(0);
  EXPECT_EQ(s.ReadInt(), 258);
  // The eight-byte value needs a reader with its own name, since a return type alone cannot select
  // an overload.
  EXPECT_EQ(s.ReadUIong(), std::uint64_t{1} << 40);
  EXPECT_EQ(s.ReadUInt(), 5u);
  EXPECT_EQ(s.ReadUTF8String(), "ok");
  EXPECT_EQ(s.ReadInt(), std::nullopt);
}

}  // namespace
}  // namespace Corvane
