/*
 * Checks how a byte stream is cut back into length-prefixed frames, however the bytes happen to
 * arrive. Streams are built from known bodies and given to a reader either through Feed, which
 * appends finished bodies to a vector, or through ReadSpace, Commit and Next, which let the caller
 * write into the reader's own buffer. Further tests cover lengths the reader refuses and a second
 * format with a short little-endian prefix.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "net/FrameReader.h"
#include "net/testing/LoopbackServer.h"

namespace Corvane {
namespace {

using testing::Framed;

// The cuts are offsets from the start of the stream, in ascending order; each piece runs from the
// previous cut to the next, and the rest follows last. Equal cuts feed an empty piece. The stream
// must end on a frame boundary, since nothing may stay buffered.
std::vector<Bytes> FeedInPieces(const Bytes& stream, const std::vector<std::size_t>& cuts) {
  FrameReader reader;
  std::vector<Bytes> bodies;
  std::size_t at = 0;
  for (const std::size_t cut : cuts) {
    EXPECT_EQ(reader.Feed(std::span(stream).subspan(at, cut - at), bodies), FrameReader::Status::Ok);
    at = cut;
  }
  EXPECT_EQ(reader.Feed(std::span(stream).subspan(at), bodies), FrameReader::Status::Ok);
  EXPECT_EQ(reader.Buffered(), 0u);
  return bodies;
}

TEST(FrameReader, MakeDataPrefixesTheBigEndianLength) {
  EXPECT_EQ(MakeData(Bytes{7, 8, 9}), (Bytes{0, 0, 0, 3, 7, 8, 9}));
  EXPECT_EQ(MakeData(Bytes{}), (Bytes{0, 0, 0, 0}));
  // 300 is 0x012C, so the third of the four header bytes is 1.
  EXPECT_EQ(MakeData(Bytes(300, 1))->at(2), 1);
}

TEST(FrameReader, EverySplitOfTheStreamGivesTheSameFrames) {
  // The 260-byte body needs two bytes of its length prefix, and the empty bodies put two headers
  // back to back and one at the very end.
  const std::vector<Bytes> bodies{{1, 2, 3}, {}, Bytes(260, 0xAB), {4}, {}};
  const Bytes stream = Framed(bodies);
  EXPECT_EQ(FeedInPieces(stream, {}), bodies);
  for (std::size_t i = 0; i <= stream.size(); ++i) {
    ASSERT_EQ(FeedInPieces(stream, {i}), bodies) << "cut at " << i;
  }
  // Two cuts, both inside the first frames' headers and bodies.
  for (std::size_t i = 0; i <= 16; ++i) {
    // The first frame takes bytes 0 to 6, the empty one 7 to 10 and the third header 11 to 14, so
    // offset 16 lies one byte into the long body.
    for (std::size_t j = i; j <= 16; ++j) {
      ASSERT_EQ(FeedInPieces(stream, {i, j}), bodies) << "cuts at " << i << ", " << j;
    }
  }
  std::vector<std::size_t> everyByte;
  for (std::size_t i = 1; i < stream.size(); ++i) {
    everyByte.push_back(i);
  }
  EXPECT_EQ(FeedInPieces(stream, everyByte), bodies);
}

TEST(FrameReader, AFrameIsTakenOnlyWhenItsLastByteHasArrived) {
  FrameReader reader;
  std::vector<Bytes> bodies;
  const Bytes stream = Framed({{5, 6}, {}});
  // Four header bytes and one of the two body bytes: all five stay buffered.
  ASSERT_EQ(reader.Feed(std::span(stream).first(5), bodies), FrameReader::Status::Ok);
  EXPECT_TRUE(bodies.empty());
  EXPECT_EQ(reader.Buffered(), 5u);
  ASSERT_EQ(reader.Feed(std::span(stream).subspan(5, 1), bodies), FrameReader::Status::Ok);
  EXPECT_EQ(bodies, std::vector<Bytes>{Bytes({5, 6})});
  // A zero-length frame alone is whole once its header is.
  ASSERT_EQ(reader.Feed(std::span(stream).subspan(6), bodies), FrameReader::Status::Ok);
  EXPECT_EQ(bodies.size(), 2u);
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(FrameReader, ReadsLandInPlaceAndTheRestOfALargeFrameFitsOneRead) {
  FrameReader reader;
  const Bytes body(100'000, 0x5A);
  const Bytes stream = Framed({body, {1}});
  const auto read = [&](std::size_t from, std::size_t count) {
    const auto space = reader.ReadSpace(16);
    ASSERT_GE(space.size(), count);
    std::copy_n(stream.begin() + static_cast<std::ptrdiff_t>(from), count, space.begin());
    reader.Commit(count);
  };
  read(0, 16);
  EXPECT_FALSE(reader.Next());
  // The header is known now: room for the whole rest of the frame, whatever the read size asked.
  const std::size_t firstFrame = 4 + body.size();
  // Asks ReadSpace for 16 bytes again but needs 99,988: the 100,004 of the frame less the 16
  // already read.
  read(16, firstFrame - 16);
  const auto first = reader.Next();
  ASSERT_TRUE(first);
  EXPECT_TRUE(std::equal(first->begin(), first->end(), body.begin(), body.end()));
  read(firstFrame, stream.size() - firstFrame);
  const auto second = reader.Next();
  ASSERT_TRUE(second);
  EXPECT_EQ(Bytes(second->begin(), second->end()), Bytes{1});
  EXPECT_FALSE(reader.Next());
  EXPECT_EQ(reader.Buffered(), 0u);
}

TEST(FrameReader, BadLengthsStopTheStreamAfterTheFramesBeforeThem) {
  struct Case {
    Bytes header;
    FrameReader::Status status;
    std::int32_t length;
  };
  const Case cases[] = {
      {{0xFF, 0xFF, 0xFF, 0xFF}, FrameReader::Status::NegativeLength, -1},
      {{0x80, 0x00, 0x00, 0x00}, FrameReader::Status::NegativeLength, INT32_MIN},
      {{0x00, 0x00, 0x01, 0x01}, FrameReader::Status::TooLong, 257},
      {{0x7F, 0xFF, 0xFF, 0xFF}, FrameReader::Status::TooLong, INT32_MAX},
  };
  for (const auto& c : cases) {
    FrameReader reader(256);
    std::vector<Bytes> bodies;
    Bytes stream = Framed({{1}, Bytes(256, 2)});  // a body of exactly the limit is fine
    stream.insert(stream.end(), c.header.begin(), c.header.end());
    EXPECT_EQ(reader.Feed(stream, bodies), c.status) << c.length;
    EXPECT_EQ(reader.BadLength(), c.length);
    EXPECT_EQ(bodies.size(), 2u);
    // This frame is valid by itself, yet it yields no body: after a bad length the reader no
    // longer knows where a frame starts.
    EXPECT_EQ(reader.Feed(Framed({{3}}), bodies), c.status);  // sticks
    EXPECT_EQ(bodies.size(), 2u);
  }
}

TEST(FrameReader, ScriptSocketFramesHave16BitLittleEndianLengthsAndRoomForTheId) {
  FrameReader reader(kScriptSocketFrames);
  std::vector<Bytes> bodies;
  // The second prefix, 3 then 1, reads as 3 + 1 * 256 = 259. All but the last byte is fed first,
  // so only the two-byte body comes out.
  Bytes stream = {2, 0, 0x65, 0x00, 3, 1};  // id 101, then 259 bytes announced
  stream.resize(stream.size() + 259, 7);
  EXPECT_EQ(reader.Feed(std::span(stream).first(stream.size() - 1), bodies), FrameReader::Status::Ok);
  EXPECT_EQ(bodies, (std::vector<Bytes>{{0x65, 0x00}}));
  EXPECT_EQ(reader.Feed(std::span(stream).last(1), bodies), FrameReader::Status::Ok);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(bodies[1], Bytes(259, 7));
  Bytes largest = {0xFF, 0xFF};
  largest.resize(2 + 65535);
  EXPECT_EQ(reader.Feed(largest, bodies), FrameReader::Status::Ok);
  EXPECT_EQ(bodies.size(), 3u);

  constexpr auto kShort = FrameFormat::Prefix::UInt16LittleEndian;
  EXPECT_EQ(MakeFrame(Bytes{0x65, 0x00}, kShort), (Bytes{2, 0, 0x65, 0x00}));
  EXPECT_EQ(MakeFrame(Bytes(65535, 1), kShort)->size(), 65537u);
  // 65535 is the largest length 16 bits can hold; one byte more gives no frame rather than a
  // truncated prefix.
  EXPECT_EQ(MakeFrame(Bytes(65536, 1), kShort), std::nullopt);

  // A body shorter than its id puts the stream out of step.
  for (const Bytes& header : {Bytes{0, 0}, Bytes{1, 0}}) {
    // The length alone decides: for {1, 0} the status comes back although the one announced byte
    // has not been fed.
    FrameReader shortFrame(kScriptSocketFrames);
    EXPECT_EQ(shortFrame.Feed(header, bodies), FrameReader::Status::TooShort);
    EXPECT_EQ(shortFrame.BadLength(), header[0]);
  }
}

}  // namespace
}  // namespace Corvane
