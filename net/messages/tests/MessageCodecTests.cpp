/*
 * Checks MessageCodec against the wire format from both sides: tables pair message texts with the
 * exact bytes to write or read, and filled messages are compared with protobuf's own output.
 * Messages are made by type name through NewMessage and FromText, so a table row needs no C++
 * class. Bytes and Hex convert between raw bytes and hex, which keeps failures readable. Two tests
 * replace the process-wide spdlog logger for a while, so they must not run beside other threads
 * that log.
 */
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "net/messages/MessageCodec.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/testing/TestMessages.h"

namespace Corvane {
namespace {

using google::protobuf::FileDescriptor;
using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using testing::Bytes;
using testing::FromText;
using testing::Hex;
using testing::NewMessage;

// Uses EXPECT, not ASSERT, because gtest's ASSERT macros return without a value and so do not
// compile in a function that returns a string. A failed encode is recorded, and the caller goes on
// with whatever out holds.
std::string EncodeOk(const Message& msg) {
  std::string out;
  const CodecStatus status = MessageCodec::Encode(msg, out);
  EXPECT_TRUE(status.ok()) << status.error;
  return out;
}

// Where every field holds a non-default value the rules coincide with the library's own, so the
// library is the peer: same bytes out, and each side reads the other's bytes back unchanged.
TEST(MessageCodec, AgreesWithTheLibraryOnEveryFilledMessage) {
  // One message of each set leads to its file descriptor and from there to all top-level messages
  // in that file, so a type added to the schema is covered with no change here.
  for (const FileDescriptor* file :
       {Msg::C2S_LOGIN::descriptor()->file(), BattleMsg::BC2S_JOINROOM::descriptor()->file()}) {
    for (int i = 0; i < file->message_type_count(); ++i) {
      SCOPED_TRACE(file->message_type(i)->full_name());
      auto original = NewMessage(*file->message_type(i));
      // The fill must leave no field at its default, because there the two encoders differ: the
      // codec drops an optional 0 that was set, the library writes it. The index serves as seed,
      // so field 1 is filled from 1 * 37 + 0 = 37 in the first type and from 38 in the second.
      testing::FillEveryField(*original, i);
      const std::string bytes = EncodeOk(*original);
      EXPECT_EQ(Hex(bytes), Hex(original->SerializeAsString()));

      auto decoded = NewMessage(*file->message_type(i));
      const CodecStatus status = MessageCodec::Decode(bytes, *decoded);
      ASSERT_TRUE(status.ok()) << status.error;
      EXPECT_TRUE(MessageDifferencer::Equals(*original, *decoded));
    }
  }
}

struct EncodeCase {
  std::string_view type;
  std::string_view text;
  std::string_view hex;
};

// Bytes worked out by hand from the field numbers and the wire format.
TEST(MessageCodec, EncodesHandWorkedBytes) {
  // A tag is the field number times 8 plus the wire type, and a varint carries seven bits a byte,
  // lowest first. For userId 1001 the tag is 1 * 8 + 0 = 08, and 1001 = 7 * 128 + 105 gives 105 +
  // 128 = E9, then 07. The token, field 2 of wire type 2, is 12, its length 03 and the letters.
  // Field 16 gives 128, which needs a second byte: 80 01. A negative int32 is widened to 64 bits
  // first, hence its ten bytes.
  const std::vector<EncodeCase> cases = {
      // Lobby messages.
      {"Msg.C2S_LOGIN", R"(userId: 1001 token: "abc" playerName: "Li")",
       "08 E9 07 12 03 61 62 63 1A 02 4C 69"},
      {"Msg.C2S_LOGIN", R"(userId: 1 token: "t" playerName: "")", "08 01 12 01 74"},
      {"Msg.S2C_BUY_HERO", "status: 1 hero { heroId: 9 }", "08 01 12 02 08 09"},
      {"Msg.S2C_TIPS", R"(tipsId: 1 params: "x" params: "")", "08 01 12 01 78 12 00"},
      {"Msg.C2S_INVITE_FRIEND_TOROOM", R"(playerId: 1 friendName: "f" roomId: 2 matchType: match3v3)",
       "08 01 12 01 66 18 02 20 03"},
      {"Msg.C2S_INVITE_FRIEND_TOROOM", R"(playerId: 1 friendName: "f" roomId: 2 matchType: none)",
       "08 01 12 01 66 18 02"},
      {"Msg.C2S_CHANGE_POSITION", "teamFlag: 1 teamIndex: 2", "10 01 18 02"},
      {"Msg.S2C_FIND_FRIEND",
       R"(result: "ok" friendInfo { playerId: 5 name: "n" avatar: "" avatarFrame: "f" playerState: ON_LINE rolePlayerId: 2 })",
       "0A 02 6F 6B 12 0E 08 05 12 01 6E 1A 00 22 01 66 28 03 30 02"},
      // Optional texts at their default stay out; a required false still travels.
      {"Msg.FRPlayerInfo", R"(playerId: 1 playerName: "a" skin: "" avatar: "" avatarFrame: "")",
       "08 01 12 01 61 18 00 20 00 28 00 30 00 38 00 40 00 48 00 68 00 70 00 78 00"},
      {"Msg.GameRecord", R"(gameRecordId: 1 bifen: "2:1")",
       "08 01 20 00 30 00 38 00 40 00 4A 03 32 3A 31 50 00 58 00 60 00 68 00"},
      // List entries in order, optional zeros out, field 18 after 16 (17 is not defined).
      {"Msg.RolePlayer",
       R"(rolePlayerId: 1 roleName: "r" quality: 2 desc: "d" talentList { Id: 1 } talentList { Id: 2 } number: 0
          value: 5 headImg: "h" isMyRolePlayer: 1 skin: "s" coinPrice: 3 diamondPrice: 4 preformName: "p")",
       "08 01 12 01 72 18 02 22 01 64 2A 0D 08 01 11 00 00 00 00 00 00 00 00 18 00 "
       "2A 0D 08 02 11 00 00 00 00 00 00 00 00 18 00 58 05 62 01 68 68 01 72 01 73 78 03 80 01 04 92 01 01 "
       "70"},
      // Fields from 16 up take two-byte tags.
      {"Msg.S2C_PERSONALPANEL", "totalGames: 1 quickestGoalTime: 2 totalGoals: 3", "78 01 80 01 02 A0 01 03"},
      // Ascending numbers, whatever the declaration order (Eid is declared first).
      {"Msg.EMAIL_LIST", R"(Eid: 5 title: "a")", "0A 01 61 48 05"},
      // Optional fields at their default stay out, even when set explicitly.
      {"Msg.C2S_GAMERECORD", "playerId: 3 recordSize: 0", "08 03"},
      {"Msg.C2S_GAMERECORD", "playerId: 3 recordSize: 20", "08 03 10 14"},
      {"Msg.S2C_LEAVE_ROOM", "playerId: 1 matchType: none", "08 01"},
      {"Msg.S2C_CHANGE_ROLEPLAYER", "resultCode: 0 playerId: 0 rolePlayerId: 0", "08 00"},
      {"Msg.S2C_TOURISTREGISTER_RESULT", R"(use: "" pwd: "" uid: 0 nickname: "" isTourist: 0)", ""},
      {"Msg.S2C_DELETE_EMAIL_END", "deleteId: 0", ""},
      {"Msg.C2S_READ_EMAIL", "playerId: 4 Eid: 0", "08 04"},
      {"Msg.S2C_FRIENDS", "", ""},
      {"Msg.C2S_CANCEL_MATCH", "", ""},
      // Required numbers are written at 0 / false, set or not; a required text without a value is not.
      {"Msg.S2C_START_MATCH", "", "08 00"},
      {"Msg.S2C_START_MATCH", "status: 0", "08 00"},
      {"Msg.C2S_CHOOSE_ROLEPLAYER", "playerId: 1 rolePlayerId: 2 roomId: 3 isOK: false",
       "08 01 10 02 18 03 20 00"},
      {"Msg.S2C_CHECK_PLAYER_NAME", "resultCode: 1", "08 01"},
      {"Msg.S2C_GAME_PRIZE", "", "08 00 10 00 18 00 20 00 38 00 40 00"},
      {"Msg.S2C_BATTLEROOM_READY", R"(bRoomId: 1 bRoomKey: "" bRoomServerIp: "h" type: match2v2)",
       "08 01 12 00 1A 01 68 20 00 28 00 30 02"},
      // A double is a tag and eight little-endian bytes; 0 still travels when required.
      {"Msg.TalentValue", "Id: 1 Value: 0.5 curLevel: 2", "08 01 11 00 00 00 00 00 00 E0 3F 18 02"},
      {"Msg.TalentValue", "Id: 1 curLevel: 2", "08 01 11 00 00 00 00 00 00 00 00 18 02"},
      // Battle messages; negative numbers are ten-byte varints.
      {"BattleMsg.BS2C_UPDATE_PROCESS", "index: -1 loadingProcess: 5",
       "08 FF FF FF FF FF FF FF FF FF 01 10 05"},
      {"BattleMsg.BC2S_LEAVEROOM", "playerId: -2 bRoomId: 1", "08 FE FF FF FF FF FF FF FF FF 01 10 01"},
      {"BattleMsg.BC2S_UPDATE_BALLRIGHT", "playerId: 0 type: 2", "10 02"},
      {"BattleMsg.FrameAction", "frame: 7", "08 07"},
      {"BattleMsg.FrameAction", R"(frame: 7 data: "ab" data: "" data: "c")",
       "08 07 12 02 61 62 12 00 12 01 63"},
      {"BattleMsg.BC2S_FRAMEDATA", "frameActions { frame: 1 }", "0A 02 08 01"},
      {"BattleMsg.BS2C_FIRSTHALF_END", "gameInfo { bRoomId: 1 startTime: 2 frame: 3 randomNum: 4 }",
       "0A 08 08 01 10 02 18 03 20 04"},
      {"BattleMsg.BS2C_FRAMEDATA",
       R"(frame: 2 bActionInfos { index: 0 frameActions { frame: 2 data: "k" } } bActionInfos { index: 1 })",
       "08 02 12 09 08 00 12 05 08 02 12 01 6B 12 02 08 01"},
      {"BattleMsg.BC2S_PING", "", ""},
      // Every CONFIG value is required; 12 and 21 are declared out of number order; 16 up are two-byte tags.
      {"BattleMsg.CONFIG", "forceCoefficientTwo: 1 forceCoefficientFour: 2",
       "08 00 10 00 18 00 20 00 28 00 30 00 38 00 40 00 48 00 50 00 58 00 60 02 68 00 70 00 78 00 "
       "80 01 00 88 01 00 90 01 00 98 01 00 A0 01 00 A8 01 01 B0 01 00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " { " + std::string(c.text) + " }");
    EXPECT_EQ(Hex(EncodeOk(*FromText(c.type, c.text))), c.hex);
  }
}

struct DecodeCase {
  std::string_view type;
  std::string_view hex;
  std::string_view text;  // what the bytes decode to
};

TEST(MessageCodec, DecodesHandWorkedBytes) {
  // In the S2C_BUY_HERO row, 12 02 08 09 reads a hero with heroId 9, 08 01 the status, and 12 00 a
  // second, empty hero, which leaves heroId at 9 instead of clearing it. FF FF FF FF 0F is
  // 4294967295, whose low 32 bits are the int32 -1, the same as in the ten-byte form. A bool sent
  // as 2 reads as true.
  const std::vector<DecodeCase> cases = {
      {"Msg.C2S_LOGIN", "08 E9 07 12 03 61 62 63 1A 02 4C 69",
       R"(userId: 1001 token: "abc" playerName: "Li")"},
      {"Msg.S2C_JOIN_ROOM", "18 0B", "matchType: new_undifferentiated_match1v1"},
      // Missing required fields are accepted and stay unset.
      {"Msg.S2C_JOIN_ROOM", "", ""},
      {"Msg.S2C_LOGIN", "08 01 12 00", R"(resultCode: 1 resultMsg: "")"},
      {"Msg.S2C_SAVE_LEADERBOARD", "08 01", "playerId: 1"},
      {"BattleMsg.BS2C_ROOMPLAYERS", "08 01", "status: 1"},
      // A later value replaces a singular one; a nested message read twice is merged.
      {"Msg.S2C_START_MATCH", "08 01 08 02", "status: 2"},
      {"Msg.S2C_BUY_HERO", "12 02 08 09 08 01 12 00", "status: 1 hero { heroId: 9 }"},
      // Fields in any order; repeated entries keep theirs.
      {"Msg.EMAIL_LIST", "48 05 0A 01 61", R"(Eid: 5 title: "a")"},
      {"Msg.S2C_TIPS", "12 01 62 08 01 12 00 12 01 61", R"(tipsId: 1 params: "b" params: "" params: "a")"},
      // An int32 sent as a five-byte or a ten-byte varint reads the same.
      {"BattleMsg.BS2C_UPDATE_PROCESS", "08 FF FF FF FF 0F 10 FF FF FF FF FF FF FF FF FF 01",
       "index: -1 loadingProcess: -1"},
      {"Msg.C2S_CHOOSE_ROLEPLAYER", "20 02", "isOK: true"},
      {"Msg.TalentValue", "11 00 00 00 00 00 00 E0 3F", "Value: 0.5"},
      {"BattleMsg.BS2C_FRAMEDATA", "12 04 08 00 12 00 12 02 08 01",
       "bActionInfos { index: 0 frameActions {} } bActionInfos { index: 1 }"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::string(c.hex));
    auto decoded = NewMessage(c.type);
    const CodecStatus status = MessageCodec::Decode(Bytes(c.hex), *decoded);
    ASSERT_TRUE(status.ok()) << status.error;
    // Equals tells an unset field from one set to its default, so the S2C_LOGIN row must yield a
    // resultMsg that is present and empty. Equivalent would treat the two alike.
    EXPECT_TRUE(MessageDifferencer::Equals(*decoded, *FromText(c.type, c.text))) << decoded->DebugString();
  }
}

TEST(MessageCodec, DecodedAbsentValuesStayAbsent) {
  Msg::S2C_CHECK_PLAYER_NAME name;
  ASSERT_TRUE(MessageCodec::Decode(Bytes("08 01"), name).ok());
  EXPECT_FALSE(name.has_resultmsg());  // no value, not an empty text

  Msg::S2C_LEAVE_ROOM leave;
  ASSERT_TRUE(MessageCodec::Decode(Bytes("08 01"), leave).ok());
  EXPECT_EQ(leave.matchtype(), Msg::none);

  BattleMsg::BS2C_ROOMPLAYERS players;
  ASSERT_TRUE(MessageCodec::Decode(Bytes("08 01"), players).ok());
  EXPECT_FALSE(players.has_config());
  EXPECT_FALSE(players.has_gameinfo());

  // Never set and required: 0, which no enumeration has, so it cannot be sent.
  Msg::S2C_JOIN_ROOM join;
  // Empty input is a valid message with no fields, so the decode succeeds although matchType is
  // required; it is the encode below that fails.
  ASSERT_TRUE(MessageCodec::Decode("", join).ok());
  // Starts non-empty so that the last check proves that a failed Encode clears the output and
  // leaves no old bytes to be sent by mistake.
  std::string out = "stale";
  EXPECT_FALSE(MessageCodec::Encode(join, out).ok());
  EXPECT_TRUE(out.empty());
}

struct UnknownCase {
  std::string_view type;
  std::string_view in;
  std::string_view out;  // re-encoded: known fields first, then the unknown ones as received
};

TEST(MessageCodec, KeepsUnknownFieldsAndWritesThemAfterTheKnownOnes) {
  // In the first row, 08 07 is field 1, which the type lacks, and 78 01 is field 15, totalGames,
  // so the output moves 78 01 to the front. In the ping row, 23 opens group 4, 08 01 is its
  // content and 24 closes it, and the whole group comes back byte for byte.
  const std::vector<UnknownCase> cases = {
      {"Msg.S2C_PERSONALPANEL", "08 07 78 01", "78 01 08 07"},
      {"Msg.C2S_CHANGE_POSITION", "08 05 10 01 18 02", "10 01 18 02 08 05"},
      {"Msg.S2C_SEND_EMAIL_RESULT", "0A 02 48 05", "0A 02 48 05"},
      // Every wire type an unknown field can have: varint, fixed64, length-delimited, group, fixed32.
      {"BattleMsg.BC2S_PING", "08 96 01 11 01 02 03 04 05 06 07 08 1A 01 61 23 08 01 24 2D 01 02 03 04",
       "08 96 01 11 01 02 03 04 05 06 07 08 1A 01 61 23 08 01 24 2D 01 02 03 04"},
      // Read as the wrong type, a message's fields land where that type's numbers put them.
      {"Msg.S2C_TEST_ADDEXP", "38 05 40 06", "08 00 10 00 18 00 20 00 30 00 38 05 40 06"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::string(c.in));
    auto decoded = NewMessage(c.type);
    ASSERT_TRUE(MessageCodec::Decode(Bytes(c.in), *decoded).ok());
    // Guards the row itself: if the schema gained a field with that number, the bytes would be
    // known and the row would no longer test unknown fields.
    EXPECT_FALSE(decoded->GetReflection()->GetUnknownFields(*decoded).empty());
    EXPECT_EQ(Hex(EncodeOk(*decoded)), c.out);
  }
  // The getters pin down where the bytes went: 38 is the tag of field 7, whose 5 lands in
  // minexpofprevlevel, and 40 is field 8, unknown here, so its 6 must not turn up in
  // topexpofprevlevel.
  Msg::S2C_TEST_ADDEXP addExp;
  ASSERT_TRUE(MessageCodec::Decode(Bytes("38 05 40 06"), addExp).ok());
  EXPECT_EQ(addExp.minexpofprevlevel(), 5);
  EXPECT_EQ(addExp.topexpofprevlevel(), 0);
}

struct FailCase {
  std::string_view type;
  std::string_view hex;
  std::string_view why;  // a piece of the error text
};

TEST(MessageCodec, RejectsBadBytesAndChangesNothing) {
  // The low three bits of a tag are the wire type: 0D is field 1 with type 5 where userId needs 0,
  // 0F has type 7, which does not exist, and 0C ends a group that was not opened. Some rows put a
  // good field first, as 12 01 61 before 10 05, so that the failure comes after a value was read;
  // a decoder writing straight into the message would be caught by that.
  const std::vector<FailCase> cases = {
      // Enum numbers outside the enumeration, also inside a nested message.
      {"Msg.S2C_JOIN_ROOM", "18 0C", "12 is not a member of Msg.MatchType"},
      {"Msg.S2C_JOIN_ROOM", "18 00", "0 is not a member"},
      {"Msg.S2C_FRIENDINFO_UPDATE", "0A 02 28 07", "7 is not a member of Msg.PlayerState"},
      {"Msg.S2C_LOGIN", "22 02 08 09", "9 is not a member of Msg.ChatChannelType"},
      // Wire types that do not fit the field.
      {"Msg.C2S_LOGIN", "0D 01 00 00 00", "wire type 5"},
      {"Msg.C2S_LOGIN", "12 01 61 10 05", "token: wire type 0"},
      {"Msg.S2C_BUY_HERO", "10 01", "hero: wire type 0"},
      {"Msg.TalentValue", "10 00", "wire type 0"},
      {"BattleMsg.FrameAction", "08 01 11 00 00 00 00 00 00 00 00", "wire type 1"},
      {"Msg.S2C_LOGIN", "0B 0C", "wire type 3"},
      // Truncated or malformed.
      {"Msg.C2S_LOGIN", "08", "malformed varint"},
      {"Msg.C2S_LOGIN", "08 FF FF FF FF FF FF FF FF FF FF 01", "malformed varint"},
      {"Msg.C2S_LOGIN", "12 05 61", "truncated string"},
      {"Msg.C2S_LOGIN", "12 FF FF FF FF 0F", "bad length"},
      {"Msg.S2C_BUY_HERO", "12 05 08 01", "truncated message"},
      {"Msg.S2C_BUY_HERO", "12 01 08", "malformed varint"},
      {"Msg.TalentValue", "11 00 00 00", "truncated double"},
      {"Msg.C2S_LOGIN", "00", "malformed tag"},
      {"Msg.C2S_LOGIN", "02 00", "field number 0"},
      {"Msg.C2S_LOGIN", "80", "malformed tag"},
      {"BattleMsg.BC2S_PING", "0F", "malformed unknown field 1"},
      {"BattleMsg.BC2S_PING", "0C", "malformed unknown field 1"},
      {"BattleMsg.BC2S_PING", "23 08 01", "malformed unknown field 4"},
      {"BattleMsg.BC2S_PING", "1A 05 61", "malformed unknown field 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::string(c.hex));
    auto msg = testing::NewMessage(c.type);
    // Filled beforehand so that a cleared, replaced or added value shows up in the comparison; in
    // an empty message a cleared field would go unseen.
    testing::FillEveryField(*msg, 1);
    const std::string before = msg->SerializePartialAsString();
    const CodecStatus status = MessageCodec::Decode(Bytes(c.hex), *msg);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error.find(c.why), std::string::npos) << status.error;
    EXPECT_EQ(Hex(msg->SerializePartialAsString()), Hex(before));
  }
}

// The groups are balanced, 200 opened and 200 closed, and 200 is well under the limit of 1024
// unknown fields, so the nesting depth is the one reason left to refuse them. Without such a
// limit, a reader that calls itself for each group could run out of stack on one byte per level.
TEST(MessageCodec, RejectsUnknownGroupsNestedPastTheLimit) {
  std::string bytes;
  for (int i = 0; i < 200; ++i) {
    bytes += Bytes("0B");  // start group 1
  }
  for (int i = 0; i < 200; ++i) {
    bytes += Bytes("0C");
  }
  BattleMsg::BC2S_PING ping;
  EXPECT_FALSE(MessageCodec::Decode(bytes, ping).ok());
}

TEST(MessageCodec, KeepsNoMoreUnknownFieldsThanTheLimit) {
  // Repeats field 3 with the value 1. Each repeat is kept as an entry of its own, so count is also
  // the number of unknown fields.
  const auto unknown = [](int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      bytes += Bytes("18 01");  // field 3, unknown to the ping
    }
    return bytes;
  };
  constexpr int kMax = MessageCodec::kMaxUnknownFields;
  BattleMsg::BC2S_PING ping;
  ASSERT_TRUE(MessageCodec::Decode(unknown(kMax), ping).ok());
  EXPECT_EQ(ping.GetReflection()->GetUnknownFields(ping).field_count(), kMax);
  // One more, at the top or inside an unknown group (which counts itself), fails the decode.
  for (const std::string& bytes : {unknown(kMax + 1), Bytes("23") + unknown(kMax) + Bytes("24")}) {
    // Both inputs come to 1025: the first has that many fields at the top, the second has 1024
    // inside group 4 plus the group itself. The expected text spells out 1024, so a change of
    // kMaxUnknownFields has to be made there too.
    const CodecStatus status = MessageCodec::Decode(bytes, ping);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error.find("more than 1024 unknown fields"), std::string::npos) << status.error;
  }
}

// An unset enum reaches the encoder as 0, and as these enumerations have no member 0, there is no
// valid value to write; a required number in the same state simply goes out as 0. The third row
// has the gap inside the nested chatRecord, which shows that an error there fails the whole
// message.
TEST(MessageCodec, RefusesToEncodeAnEnumNeverSet) {
  for (const auto& [type, text] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"Msg.C2S_CREATE_ROOM", ""},
           {"Msg.C2S_CHAT", R"(chatStr: "x")"},
           {"Msg.S2C_CHAT_PUSH", R"(chatRecord { time: 1 playerId: 2 playerName: "p" chatStr: "c" })"},
       }) {
    SCOPED_TRACE(type);
    std::string out = "stale";
    const CodecStatus status = MessageCodec::Encode(*FromText(type, text), out);
    EXPECT_FALSE(status.ok());
    EXPECT_NE(status.error.find("0 is not a member"), std::string::npos) << status.error;
    EXPECT_TRUE(out.empty());
  }
}

TEST(MessageCodec, LogsMissingRequiredFields) {
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
  auto previous = spdlog::default_logger();
  // The codec logs through the process-wide default logger, so capturing its lines means replacing
  // that logger.
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  Msg::S2C_CHECK_PLAYER_NAME msg;
  const CodecStatus status = MessageCodec::Decode(Bytes("08 01"), msg);
  // Put back before the first ASSERT: a failing ASSERT returns at once and would leave later tests
  // logging into this sink.
  spdlog::set_default_logger(previous);

  ASSERT_TRUE(status.ok());
  const auto lines = sink->last_formatted();
  // 08 01 supplies resultCode, so resultMsg is the one field missing and one line is due. ASSERT
  // is needed because lines[0] is read next.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("Msg.S2C_CHECK_PLAYER_NAME: required field resultMsg missing"), std::string::npos);
}

// The decode into a message made for it takes the library's parse first where that keeps the
// rules; whatever the bytes, it ends as the checked decode does: result, reason and log.
template <class T>
void ExpectDecodeNewAgrees(const std::string& bytes) {
  // Shows 60 characters of hex, at three a byte the first 20 bytes, as the longest inputs run to
  // about 2000 bytes.
  SCOPED_TRACE(T::descriptor()->full_name() + " " + Hex(bytes).substr(0, 60));
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
  auto previous = spdlog::default_logger();
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  T checked;
  const CodecStatus expected = MessageCodec::Decode(bytes, checked);
  const auto checkedLog = sink->last_formatted();
  // The second decode gets a sink of its own, since lines left from the first would be counted for
  // both.
  sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(8);
  spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
  T fresh;
  const CodecStatus status = MessageCodec::DecodeNew(bytes, fresh);
  const auto freshLog = sink->last_formatted();
  spdlog::set_default_logger(previous);

  EXPECT_EQ(status.error, expected.error);
  // Compares the number of lines and not their text, since formatted lines carry the time of
  // writing.
  EXPECT_EQ(freshLog.size(), checkedLog.size());
  if (expected.ok()) {
    // The partial form is used because missing required fields are accepted by the decode, while
    // SerializeAsString expects them to be set.
    EXPECT_EQ(Hex(fresh.SerializePartialAsString()), Hex(checked.SerializePartialAsString()));
  }
}

TEST(MessageCodec, DecodeNewEndsAsTheCheckedDecode) {
  const auto unknown = [](int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) {
      bytes += Bytes("18 01");
    }
    return bytes;
  };
  // Each input goes to both types, so the same bytes are read once with fields 1 and 2 known and
  // once, in the ping, with none known. They cover good input, unfit wire types, truncation, a tag
  // with field number 0 and both sides of the unknown-field limit.
  for (const std::string& bytes :
       {Bytes("08 05 12 01 33 12 00"), Bytes("12 01 33"), Bytes(""), Bytes("08 05 18 07"), Bytes("0D 01 00 00 00"),
        Bytes("08"), Bytes("12 05 01"), Bytes("00 01"), Bytes("0B 0C"), unknown(MessageCodec::kMaxUnknownFields),
        unknown(MessageCodec::kMaxUnknownFields + 1), Bytes("23") + unknown(MessageCodec::kMaxUnknownFields) + Bytes("24")}) {
    ExpectDecodeNewAgrees<BattleMsg::FrameAction>(bytes);
    ExpectDecodeNewAgrees<BattleMsg::BC2S_PING>(bytes);
  }
  // Field 4 is matchType, where the library is laxer than the codec: it keeps a proto2 enum number
  // without a member, such as the 12 in 20 0C, as an unknown field and reports success, and does
  // the same with an unfit wire type, as in 22 01 03. DecodeNew must notice both and end with the
  // checked decode's error.
  for (const std::string& bytes : {Bytes("08 01 12 01 66 18 02 20 03"), Bytes("08 01 12 01 66 18 02 20 0C"),
                                   Bytes("20 00"), Bytes("20 03 20 0C"), Bytes("22 01 03")}) {
    ExpectDecodeNewAgrees<Msg::C2S_INVITE_FRIEND_TOROOM>(bytes);
  }
}

// Types outside the generated classes: dynamic messages of the generated pool, and of a pool of
// their own, built here with what the library would write otherwise (a packed list, a zigzag
// number, an open enumeration).
TEST(MessageCodec, KeepsTheRulesForDynamicMessages) {
  // Declared outside the loops because messages made from a factory's prototypes must be destroyed
  // before the factory.
  google::protobuf::DynamicMessageFactory generatedTypes;
  for (int round = 0; round < 2; ++round) {
    for (const auto* desc : {BattleMsg::FrameAction::descriptor(), Msg::C2S_LOGIN::descriptor()}) {
      SCOPED_TRACE(desc->full_name());
      auto original = NewMessage(*desc);
      testing::FillEveryField(*original, round);
      std::unique_ptr<Message> dynamic(generatedTypes.GetPrototype(desc)->New());
      // CopyFrom works across the two classes because both use the same descriptor from the
      // generated pool.
      dynamic->CopyFrom(*original);
      EXPECT_EQ(Hex(EncodeOk(*dynamic)), Hex(EncodeOk(*original)));
      std::unique_ptr<Message> decoded(generatedTypes.GetPrototype(desc)->New());
      ASSERT_TRUE(MessageCodec::Decode(EncodeOk(*original), *decoded).ok());
      EXPECT_TRUE(MessageDifferencer::Equals(*decoded, *dynamic));
    }
  }

  // The order of declarations matters: the factory reads descriptors that the pool owns, and the
  // messages depend on the factory. Destruction runs in reverse, so messages go first, then the
  // factory, then the pool.
  google::protobuf::DescriptorPool pool;
  for (const std::string_view text : {
           R"(name: "plan2.proto" package: "Plan"
              message_type { name: "Packed" field { name: "ids" number: 1 label: LABEL_REPEATED type: TYPE_INT32
                                                    options { packed: true } } }
              message_type { name: "Zigzag" field { name: "delta" number: 1 label: LABEL_OPTIONAL type: TYPE_SINT32 } })",
           R"(name: "plan3.proto" package: "Plan" syntax: "proto3"
              enum_type { name: "Colour" value { name: "NONE" number: 0 } value { name: "RED" number: 1 } }
              message_type { name: "Paint" field { name: "colour" number: 1 label: LABEL_OPTIONAL type: TYPE_ENUM
                                                   type_name: ".Plan.Colour" } })"}) {
    google::protobuf::FileDescriptorProto file;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(std::string(text), &file));
    ASSERT_NE(pool.BuildFile(file), nullptr);
  }
  google::protobuf::DynamicMessageFactory factory(&pool);
  // The name must be one built above, as there is no check for the null that FindMessageTypeByName
  // returns for an unknown one.
  const auto make = [&](const std::string& name) {
    return std::unique_ptr<Message>(factory.GetPrototype(pool.FindMessageTypeByName(name))->New());
  };

  // The library packs both numbers into one field: 0A is field 1 with wire type 2, 02 the length,
  // then 01 02. The codec ignores the packed option and gives each entry its own tag, 08 01 08 02,
  // and its decoder refuses the packed form as a wrong wire type.
  auto packed = make("Plan.Packed");
  packed->GetReflection()->AddInt32(packed.get(), packed->GetDescriptor()->field(0), 1);
  packed->GetReflection()->AddInt32(packed.get(), packed->GetDescriptor()->field(0), 2);
  EXPECT_EQ(Hex(packed->SerializeAsString()), "0A 02 01 02");
  EXPECT_EQ(Hex(EncodeOk(*packed)), "08 01 08 02");
  EXPECT_NE(MessageCodec::Decode(Bytes("0A 02 01 02"), *make("Plan.Packed")).error.find("wire type 2"),
            std::string::npos);

  // Zigzag maps -1 to 1, so the library's bytes would be 08 01. A codec that took sint32 for int32
  // would read them as 1 with no error; refusing the type in both directions prevents that silent
  // mix-up.
  auto zigzag = make("Plan.Zigzag");
  zigzag->GetReflection()->SetInt32(zigzag.get(), zigzag->GetDescriptor()->field(0), -1);
  std::string out = "stale";
  EXPECT_NE(MessageCodec::Encode(*zigzag, out).error.find("Plan.Zigzag.delta: field type not used"),
            std::string::npos);
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(MessageCodec::Decode(Bytes("08 01"), *make("Plan.Zigzag")).ok());

  // For a proto3 enum the library stores and writes numbers without a member, here 7. The codec
  // applies one membership rule to open and closed enumerations, so it writes 1, RED, but refuses
  // 7 both ways.
  auto paint = make("Plan.Paint");
  paint->GetReflection()->SetEnumValue(paint.get(), paint->GetDescriptor()->field(0), 1);
  EXPECT_EQ(Hex(EncodeOk(*paint)), "08 01");
  paint->GetReflection()->SetEnumValue(paint.get(), paint->GetDescriptor()->field(0), 7);
  EXPECT_EQ(Hex(paint->SerializeAsString()), "08 07");
  EXPECT_NE(MessageCodec::Encode(*paint, out).error.find("7 is not a member of Plan.Colour"), std::string::npos);
  EXPECT_TRUE(out.empty());
  EXPECT_NE(MessageCodec::Decode(Bytes("08 07"), *make("Plan.Paint")).error.find("7 is not a member"),
            std::string::npos);
}

}  // namespace
}  // namespace Corvane
