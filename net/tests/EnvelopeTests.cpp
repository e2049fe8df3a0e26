#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "net/Envelope.h"
#include "net/PackCodec.h"
#include "net/messages/proto/Msg.pb.h"

namespace Corvane {
namespace {

struct Case {
  std::int32_t id;
  bool hasData;
  Bytes data;
  Bytes wire;
};

template <class P>
void ExpectRoundTrip(const Case& c) {
  const P sent = c.hasData ? MakeEnvelope<P>(c.id, std::span<const std::uint8_t>(c.data)) : MakeEnvelope<P>(c.id);
  EXPECT_EQ(*PackCodec::Serialize(sent), c.wire) << c.id;
  const auto received = PackCodec::Deserialize<P>(c.wire);
  ASSERT_TRUE(received.ok()) << c.id;
  EXPECT_EQ(received->commandid(), c.id);
  EXPECT_EQ(received->has_data(), c.hasData) << c.id;
  EXPECT_EQ(received->data(), std::string(c.data.begin(), c.data.end())) << c.id;
}

TEST(PackCodec, EnvelopesEncodeIdAndDataExactly) {
  ExpectRoundTrip<Msg::MS2C>({88, false, {}, {0x08, 0x58}});
  ExpectRoundTrip<Msg::MC2S>({0, false, {}, {0x08, 0x00}});
  ExpectRoundTrip<BattleMsg::BS2C>({89, true, {}, {0x08, 0x59, 0x12, 0x00}});
  ExpectRoundTrip<BattleMsg::BC2S>({9003, true, {0xAA, 0xBB}, {0x08, 0xAB, 0x46, 0x12, 0x02, 0xAA, 0xBB}});
  // Negative ids are sign-extended to a ten-byte varint.
  ExpectRoundTrip<BattleMsg::BS2C>(
      {-10005, false, {}, {0x08, 0xEB, 0xB1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}});
}

TEST(PackCodec, AnIdNeverSetIsWrittenAsZero) {
  EXPECT_EQ(*PackCodec::Serialize(Msg::MC2S{}), (Bytes{0x08, 0x00}));
  Msg::MC2S dataOnly;
  dataOnly.set_data("\x33");
  EXPECT_EQ(*PackCodec::Serialize(dataOnly), (Bytes{0x08, 0x00, 0x12, 0x01, 0x33}));
}

TEST(PackCodec, DecodeKeepsUnknownFieldsAndAcceptsAMissingId) {
  // Field 3 (varint 7) is unknown to the envelope: kept and written back.
  const Bytes withUnknown{0x08, 0x05, 0x18, 0x07};
  const auto envelope = PackCodec::Deserialize<Msg::MS2C>(withUnknown);
  ASSERT_TRUE(envelope);
  EXPECT_EQ(envelope->commandid(), 5);
  EXPECT_EQ(*PackCodec::Serialize(*envelope), withUnknown);

  const auto noId = PackCodec::Deserialize<Msg::MS2C>(Bytes{0x12, 0x01, 0x33});
  ASSERT_TRUE(noId);
  EXPECT_EQ(noId->commandid(), 0);
  EXPECT_EQ(noId->data(), "\x33");
  EXPECT_TRUE(PackCodec::Deserialize<Msg::MS2C>(Bytes{}).ok());
}

TEST(PackCodec, BytesThatAreNoEnvelopeFail) {
  const Bytes cases[] = {
      {0x08},                    // varint cut short
      {0x08, 0xFF, 0xFF},        // varint cut short
      {0x12, 0x05, 0x01},        // data longer than the bytes left
      {0x0F},                    // wire type 7 does not exist
      {0x00, 0x01},              // field number 0
      {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01},  // eleven-byte varint
  };
  for (const auto& bytes : cases) {
    const auto lobby = PackCodec::Deserialize<Msg::MS2C>(bytes);
    EXPECT_FALSE(lobby.ok()) << bytes.size();
    EXPECT_NE(lobby.error().find("Msg.MS2C"), std::string::npos) << lobby.error();
    EXPECT_FALSE(PackCodec::Deserialize<BattleMsg::BS2C>(bytes).ok()) << bytes.size();
  }
}

TEST(PackCodec, AFailedEncodeIsToldApartFromAnEmptyMessage) {
  // Nothing to write: zero bytes, a success.
  const auto cancel = PackCodec::Serialize(Msg::C2S_CANCEL_MATCH{});
  ASSERT_TRUE(cancel.ok()) << cancel.error();
  EXPECT_TRUE(cancel->empty());
  EXPECT_TRUE(PackCodec::Deserialize<Msg::C2S_CANCEL_MATCH>(*cancel).ok());
  // A required enum never set holds 0, which its enumeration has no member for: no bytes, a reason.
  const auto room = PackCodec::Serialize(Msg::C2S_CREATE_ROOM{});
  ASSERT_FALSE(room.ok());
  EXPECT_NE(room.error().find("Msg.C2S_CREATE_ROOM.matchType: 0 is not a member"), std::string::npos) << room.error();
}

}  // namespace
}  // namespace Corvane
