/*
 * Checks the wire format of the relay's messages from a shared list of samples. Each sample is
 * encoded, decoded and encoded again, then damaged by a byte more or less, and finally framed into
 * one stream that is cut at every position. Messages are compared by their encoded bytes, so no
 * field-by-field comparison is needed.
 */
#include "platform/simfw/relay/RelayProtocol.h"

#include <gtest/gtest.h>

namespace {

using namespace simfw;
using namespace simfw::relay;

std::vector<std::uint8_t> Body(const Message& message) {
  std::vector<std::uint8_t> body;
  Encode(message, body);
  return body;
}

// The order matters: tests pick JoinRoom as [1] and Confirmed as [11], so a new sample belongs at
// the end.
std::vector<Message> EveryKind() {
  SlotTickData data;
  data.flags = kSlotConnected | kSlotRepeatable;
  data.inputBytes = 3;
  // The last of the three input bytes is the one set, so a copy that stops a byte short would
  // show.
  data.input[2] = 0xAB;
  data.playerDataBytes = 2;
  data.playerData[1] = 7;
  Confirmed confirmed;
  confirmed.input.tick = 77;
  confirmed.input.slots[0] = data;
  confirmed.input.slots[19] = data;
  return {Hello{},
          JoinRoom{"eu", "arena", 2, 4, 8, {1, 2, 3}, {3, 1}, 0x1122334455667788ULL, 41},
          TickData{9, 19, data},
          Snapshot{12, {9, 8, 7}},
          Resend{13},
          Ping{0xFFFFFFFFFFFFFFFFULL},
          Leave{},
          Welcome{},
          Refused{RefusalReason::kRoomFull, "full"},
          Joined{5, {0, 2}, 4, 8, {1}, RelayStart::kFromKept, 60},
          Started{},
          confirmed,
          SnapshotRequest{},
          SnapshotData{-1, {}},
          Pong{3}};
}

TEST(RelayProtocol, EveryMessageComesBackAsItWent) {
  for (const Message& message : EveryKind()) {
    const std::vector<std::uint8_t> body = Body(message);
    const std::optional<Message> decoded = Decode(body);
    ASSERT_TRUE(decoded) << "kind " << int{body[0]};
    EXPECT_EQ(decoded->index(), message.index());
    EXPECT_EQ(Body(*decoded), body) << "kind " << int{body[0]};
  }
  const auto tick = Decode(Body(EveryKind()[11]));
  const auto& input = std::get<Confirmed>(*tick).input;
  EXPECT_EQ(input.slots[19].input[2], 0xAB);
  EXPECT_EQ(input.slots[5].flags, 0) << "slots without data stay empty";
  EXPECT_EQ(PeekConfirmedTick(Body(EveryKind()[11])), 77);
  EXPECT_EQ(PeekConfirmedTick(Body(Ping{})), std::nullopt);
  EXPECT_TRUE(IsDroppable(Body(TickData{})));
  EXPECT_FALSE(IsDroppable(Body(Joined{})));
}

TEST(RelayProtocol, RejectsShortLongAndOutOfRangeBodies) {
  for (const Message& message : EveryKind()) {
    std::vector<std::uint8_t> body = Body(message);
    body.push_back(0);
    EXPECT_FALSE(Decode(body)) << "a byte too many, kind " << int{body[0]};
    body.pop_back();
    // A body of one byte would become empty here; the empty body has its own check below.
    if (body.size() > 1) {
      body.pop_back();
      EXPECT_FALSE(Decode(body)) << "a byte short, kind " << int{body[0]};
    }
  }
  EXPECT_FALSE(Decode({}));
  EXPECT_FALSE(Decode(std::vector<std::uint8_t>{99}));
  std::vector<std::uint8_t> tick = Body(TickData{1, 3, {}});
  // Byte 0 is the kind and bytes 1 to 4 hold the tick, so the slot is byte 5. Slots count from 0,
  // which makes kMaxPlayers the first invalid one.
  tick[5] = kMaxPlayers;  // the slot
  EXPECT_FALSE(Decode(tick));
  tick = Body(TickData{1, 3, {}});
  tick[7] = kMaxInputBytes + 1;  // the input length
  EXPECT_FALSE(Decode(tick));
  std::vector<std::uint8_t> join = Body(JoinRoom{});
  join[1] = 0xFF;  // the region's length: past the body
  EXPECT_FALSE(Decode(join));
}

TEST(RelayProtocol, FramesSurviveAnySplitAndAnOverlongHeaderBreaksTheStream) {
  std::vector<std::uint8_t> stream;
  for (const Message& message : EveryKind()) AppendFrame(Body(message), stream);
  // Runs from 0 to the full size, so either Feed may also get an empty piece.
  for (std::size_t split = 0; split <= stream.size(); ++split) {
    FrameAssembler assembler;
    std::vector<std::vector<std::uint8_t>> bodies;
    std::vector<std::uint8_t> body;
    assembler.Feed({stream.data(), split});
    while (assembler.Next(body)) bodies.push_back(body);
    assembler.Feed({stream.data() + split, stream.size() - split});
    while (assembler.Next(body)) bodies.push_back(body);
    ASSERT_EQ(bodies.size(), EveryKind().size()) << "split at " << split;
    EXPECT_EQ(bodies[1], Body(EveryKind()[1]));
  }
  FrameAssembler assembler;
  // The leading bytes read as a length far above what the assembler accepts.
  const std::uint8_t huge[] = {0x7F, 0xFF, 0xFF, 0xFF, 1};
  assembler.Feed(huge);
  std::vector<std::uint8_t> body;
  EXPECT_FALSE(assembler.Next(body));
  EXPECT_TRUE(assembler.Broken());
  // Once broken, the stream stays broken and further bytes are refused.
  EXPECT_FALSE(assembler.Feed(huge));
}

}  // namespace
