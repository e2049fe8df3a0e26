/*
 * Runs short Lua snippets against a state set up with the native libraries and the script
 * messages, and compares the returned text or the error. The cases cover the message objects, the
 * entry points on Corvane.Util and the table libraries. Expected wire bytes are written out as
 * hex, so a change of encoding shows up even when both directions still agree with each other.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "net/messages/lua/CodecEntryPoints.h"
#include "net/messages/lua/ScriptMessages.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/NativeLibraries.h"

namespace Corvane {
namespace {

// A script state as the client starts it, with a helper that shows bytes as hex.
class ScriptMessages : public ::testing::Test {
 protected:
  // The order matters: the libraries come first, and the `Util` shortcut can only be taken once
  // registration has filled Corvane.Util. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    ASSERT_TRUE(lua::OpenNativeLibraries(state_));
    RegisterScriptMessages(state_.Raw());
    // In `hex`, the inner gsub writes each byte as two digits and a space, and the outer one
    // strips the last space. The parentheses drop gsub's second result, the match count, so the
    // function returns one value.
    ASSERT_TRUE(state_
                    .DoString(R"(
      function hex(s)
        return (s:gsub('.', function(c) return string.format('%02X ', c:byte()) end):gsub(' $', ''))
      end
      Util = Corvane.Util
    )")
                    .ok);
  }

  // Runs `code`, which must succeed and return one value; gives its text form.
  std::string Run(std::string_view code) {
    // EXPECT is used because a fatal ASSERT needs a void function. An error or a missing result
    // gives "<failed>", which then also fails the caller's comparison.
    const lua::CallResult r = state_.DoString(code);
    EXPECT_TRUE(r.ok) << code << "\n" << r.error;
    return r.ok && !r.values.empty() ? r.values.front().ToText() : "<failed>";
  }

  // Runs `code`, which must fail; gives the error text.
  std::string Fail(std::string_view code) {
    const lua::CallResult r = state_.DoString(code);
    EXPECT_FALSE(r.ok) << code;
    return r.error;
  }

  // The fixture is built anew for each test, so globals set by one test are not seen by another,
  // while snippets within a test share them.
  lua::LuaState state_;
};

// The body reads as tag and value pairs: 08 01 is playerId 1, 12 01 66 is the one-byte text 'f',
// 18 02 is roomId 2 and 20 03 is match3v3. The envelope is written as MC2S but read back through
// DeserializeMS2C, which works because commandId and data come through under the same names. The
// last part joins 'f', 2 and 3.
TEST_F(ScriptMessages, LobbyMessageTravelsThroughItsEntryPointsAndEnvelope) {
  EXPECT_EQ(Run(R"(
    local invite = Msg.C2S_INVITE_FRIEND_TOROOM.New()
    invite.playerId = 1
    invite.friendName = 'f'
    invite.roomId = 2
    invite.matchType = Msg.MatchType.match3v3
    local body = Util.SerializeC2S_INVITE_FRIEND_TOROOM(invite)
    local envelope = Msg.MC2S.New()
    envelope.commandId = MsgType.Enums.C2S_INVITE_FRIEND_TOROOM
    envelope.data = body
    local wire = Util.SerializeMC2S(envelope)
    local back = Util.DeserializeMS2C(wire)
    local again = Util.Test(back.data)
    return hex(body) .. ' | ' .. back.commandId .. ' | ' .. again.friendName .. again.roomId .. again.matchType
  )"),
            "08 01 12 01 66 18 02 20 03 | 406 | f23");
}

// The lengths can be checked by hand. The action takes 8 bytes: 08 08 for the frame, 12 02 61 62
// for 'ab' and 12 00 for the empty element, which is kept. The info takes 12: 08 00 for index 0,
// 12 08 and those 8. The frame is 8 rather than 7 because the assignment after Add reached the
// stored copy.
TEST_F(ScriptMessages, BattleMessageWithNestedListsRoundTrips) {
  EXPECT_EQ(Run(R"(
    local frame = BattleMsg.BS2C_FRAMEDATA.New()
    frame.frame = 2
    local info = BattleMsg.BActionInfo.New()
    info.index = 0
    local action = BattleMsg.FrameAction.New()
    action.frame = 7
    action.data:Add('ab')
    action.data:Add('')
    info.frameActions:Add(action)
    action.frame = 8          -- the object now stands for the stored copy
    frame.bActionInfos:Add(info)
    local bytes = Util.SerializeBS2C_FRAMEDATA(frame)
    local back = Util.DeserializeBS2C_FRAMEDATA(bytes)
    local got = back.bActionInfos[0].frameActions[0]
    return hex(bytes) .. ' | ' .. back.bActionInfos.Count .. ' ' .. got.frame .. ' ' .. #got.data .. ' ' .. got.data[0]
  )"),
            "08 02 12 0C 08 00 12 08 08 08 12 02 61 62 12 00 | 1 8 2 ab");
}

TEST_F(ScriptMessages, FieldsReadAsTheMessageRulesSay) {
  struct Case {
    std::string_view code;
    std::string_view value;
  };
  // Results are compared as text, so numbers and booleans appear as strings. Doubled backslashes
  // leave decimal escapes for Lua: '\\8\\1' becomes the bytes 08 01, field 1 holding 1, and
  // resultMsg, never sent, reads as nil. That case also pins the entry point's spelling, SC2
  // rather than S2C.
  const std::vector<Case> cases = {
      {"return Msg.C2S_LOGIN.New().userId", "0"},
      {"return Msg.C2S_LOGIN.New().token == nil", "true"},  // required text: no value
      {"return Msg.C2S_LOGIN.New().playerName", ""},        // optional text: its default
      {"return Msg.S2C_LEAVE_ROOM.New().matchType", "1"},   // optional MatchType: none
      {"return Msg.C2S_CREATE_ROOM.New().matchType", "0"},  // required enum never set
      // Nothing to write is a success: an empty string, not nil or an error.
      {"local b = Util.SerializeC2S_CANCEL_MATCH(Msg.C2S_CANCEL_MATCH.New()) return type(b) .. #b", "string0"},
      {"return Msg.S2C_BUY_HERO.New().hero == nil", "true"},
      {"return Msg.S2C_LOGIN.New().chatRecord.Count", "0"},
      {"local m = Msg.S2C_BUY_HERO.New() m.hero = Msg.Hero.New() m.hero.heroId = 4 return m.hero.heroId",
       "4"},
      {"local m = Msg.S2C_BUY_HERO.New() m.hero = Msg.Hero.New() m.hero = nil return m.hero == nil", "true"},
      {"local m = Msg.TalentValue.New() m.Value = 0.5 return m.Value", "0.5"},
      {"local m = Msg.C2S_CHOOSE_ROLEPLAYER.New() m.isOK = true return m.isOK", "true"},
      {"return Util.DeserializeS2C_CHECK_PLAYER_NAME == nil and "
       "Util.DeserializeSC2_CHECK_PLAYER_NAME('\\8\\1').resultMsg == nil",
       "true"},
      // Enumerations and id tables; classes scripts never build have no table.
      {"return Msg.MatchType.new_undifferentiated_match1v1", "11"},
      {"return MsgType.Enums.S2C_REGISTER_RESULT .. ' ' .. BattleMsgType.Enums.BS2C_LOST_CONTACT",
       "-857 -99999"},
      {"return Msg.S2C_TIPS == nil and Msg.BattlePlace == nil and BattleMsg.BPlayInfo == nil and Msg.MS2C == "
       "nil",
       "true"},
      {"return tostring(Msg.S2c_REGISTER_RESULT.New())", "Msg.S2c_REGISTER_RESULT {  }"},
  };
  // All cases share one expectation, so the snippet is printed to tell which one failed.
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.code), c.value) << c.code;
  }
}

// Every entry point: nothing in, nothing out; decoders make their own type, encoders take only theirs.
TEST_F(ScriptMessages, EveryEntryPointHandlesItsOwnTypeAndNothing) {
  const auto entries = luamsg::CodecEntryPoints();
  // Pins the size of the list: adding or removing an entry point means changing this number. It
  // also keeps an empty list from passing the loop unnoticed.
  ASSERT_EQ(entries.size(), 153u);
  for (const auto& entry : entries) {
    const std::string name(entry.name);
    const std::string type(entry.type);
    SCOPED_TRACE(name);
    EXPECT_EQ(Run("return Util." + name + "(nil) == nil and Util." + name + "() == nil"), "true");
    if (entry.direction == luamsg::Direction::kDecode) {
      // Empty input decodes to an object with nothing set. Its text form starts with the type
      // name, and the pattern stops at the space before the brace.
      EXPECT_EQ(Run("return tostring(Util." + name + "('')):match('^[%w_.]+')"), type);
    } else {
      // A wrong argument type is needed for each encoder, so BC2S_PING is swapped for another
      // message where it would be the right one.
      const std::string other = type == "BattleMsg.BC2S_PING" ? "Msg.C2S_LEAVE_ROOM" : "BattleMsg.BC2S_PING";
      EXPECT_NE(
          Fail("Util." + name + "(" + other + ".New())").find("(" + type + " expected, got " + other + ")"),
          std::string::npos);
    }
  }
  // The two that encode although named for decoding give the codec's bytes.
  EXPECT_EQ(Run(R"(
    local m = Msg.C2S_CHANGE_POSITION.New() m.teamFlag = 1 m.teamIndex = 2
    return hex(Util.DeserializeC2S_CHANGE_POSITION(m))
  )"),
            "10 01 18 02");
  // Nothing was set, yet fields 1 to 4 are written as zeros: 08, 10, 18 and 20 are their tags. The
  // empty C2S_CANCEL_MATCH in the test above gives no bytes at all.
  EXPECT_EQ(
      Run("return "
          "hex(Util.DeserializeC2S_NEWPOSITION_RESULT_FRMATCH(Msg.C2S_NEWPOSITION_RESULT_FRMATCH.New()))"),
      "08 00 10 00 18 00 20 00");
  // The bytes are 8 and 88: field 1 as a varint, with 88 fitting in one byte. No data field
  // follows, so it reads as nil.
  EXPECT_EQ(Run("local e = Util.DeserializeMS2C('\\8\\88') return e.commandId .. tostring(e.data)"), "88nil");
}

TEST_F(ScriptMessages, WrongValuesAndBadBytesRaiseClearErrors) {
  struct Case {
    std::string_view code;
    std::string_view error;
  };
  // The escapes are decimal here too. '\\24\\12' is 18 0C, field 3 holding 12, which is no member
  // of the enumeration. '\\18\\5\\97' is 12 05 61, field 2 announcing five bytes with only one
  // present. Setting matchType to 12 fails at the assignment, while a matchType never set holds 0
  // and is refused only when serialized.
  const std::vector<Case> cases = {
      {"Msg.C2S_LOGIN.New().userId = 'x'", "Msg.C2S_LOGIN.userId: integer expected, got string"},
      {"Msg.C2S_LOGIN.New().userId = 1.5", "Msg.C2S_LOGIN.userId: integer expected, got number"},
      {"Msg.C2S_LOGIN.New().token = 5", "Msg.C2S_LOGIN.token: string expected, got number"},
      {"Msg.C2S_CHOOSE_ROLEPLAYER.New().isOK = 1", "isOK: boolean expected, got number"},
      {"Msg.C2S_CREATE_ROOM.New().matchType = 12",
       "Msg.C2S_CREATE_ROOM.matchType: 12 is not a member of Msg.MatchType"},
      {"Msg.S2C_BUY_HERO.New().hero = Msg.C2S_LOGIN.New()",
       "Msg.S2C_BUY_HERO.hero: Msg.Hero expected, got Msg.C2S_LOGIN"},
      {"Msg.S2C_LOGIN.New().chatRecord = {}", "Msg.S2C_LOGIN.chatRecord is a list"},
      {"Msg.S2C_LOGIN.New().chatRecord:Add(5)", "Msg.ChatRecord expected, got number"},
      {"return Msg.S2C_LOGIN.New().chatRecord[0]", "index 0 out of range"},
      {"return Msg.C2S_LOGIN.New().userid", "Msg.C2S_LOGIN has no field 'userid'"},
      {"Util.SerializeC2S_CREATE_ROOM(Msg.C2S_CREATE_ROOM.New())",
       "Corvane.Util.SerializeC2S_CREATE_ROOM: Msg.C2S_CREATE_ROOM.matchType: 0 is not a member of "
       "Msg.MatchType"},
      {"Util.DeserializeS2C_JOIN_ROOM('\\24\\12')",
       "Corvane.Util.DeserializeS2C_JOIN_ROOM: Msg.S2C_JOIN_ROOM.matchType: 12"},
      {"Util.DeserializeS2C_JOIN_ROOM('\\18\\5\\97')", "Msg.S2C_JOIN_ROOM.playersInRoom: truncated message"},
      {"Util.DeserializeS2C_JOIN_ROOM(5)",
       "bad argument #1 to 'Corvane.Util.DeserializeS2C_JOIN_ROOM' (string expected"},
      {"Util.SerializeC2S_LOGIN({})", "(Msg.C2S_LOGIN expected, got table)"},
      {"require('pb').encode('Msg.Nope', {})", "unknown message type 'Msg.Nope'"},
      {"require('pb').encode('google.protobuf.FileDescriptorProto', {})", "unknown message type"},
      {"require('pb').encode('Msg.C2S_LOGIN', { userId = 'x' })",
       "Msg.C2S_LOGIN.userId: integer expected, got string"},
      {"require('pb').encode('Msg.C2S_LOGIN', { nope = 1 })", "Msg.C2S_LOGIN has no field 'nope'"},
      {"require('pb').encode('Msg.S2C_LOGIN', { chatRecord = 5 })", "chatRecord: array expected, got number"},
      {"require('protobuf.c').decode('Msg.S2C_JOIN_ROOM', '\\24\\12')",
       "decode: Msg.S2C_JOIN_ROOM.matchType: 12"},
      {"require('pb').decode('Msg.S2C_JOIN_ROOM', 7)",
       "bad argument #2 to 'decode' (string expected, got number)"},
  };
  // Expected texts are matched as substrings, so wording around them may change. The second Fail
  // runs only when the expectation fails, to print the actual error.
  for (const Case& c : cases) {
    EXPECT_NE(Fail(c.code).find(c.error), std::string::npos) << c.code << "\n" << Fail(c.code);
  }
  // A failed decode changes nothing it was given, and the state goes on working.
  EXPECT_EQ(Run("return Util.DeserializeS2C_START_MATCH('\\8\\3').status"), "3");
}

TEST_F(ScriptMessages, TableLibrariesEncodeAndDecodeByName) {
  // Both readings pick the second hero, at index 1 in the object and 2 in the table. "ok4150"
  // joins resultMsg, heroId 4, one chat record, time 5 and coin 0: coin was not in the input table
  // but comes back as 0. In the last call recordSize = 0 adds no bytes, leaving 08 03 for
  // playerId.
  EXPECT_EQ(Run(R"(
    local pb = require('pb')
    local bytes = pb.encode('Msg.S2C_LOGIN', {
      resultCode = 1, resultMsg = 'ok',
      playerModel = { _id = 9, userId = 2, name = 'n', heros = { { heroId = 3 }, { heroId = 4 } } },
      chatRecord = { { chatChannelType = Msg.ChatChannelType.WORLD_CHANNEL, time = 5, playerId = 6,
                       playerName = 'p', chatStr = 'hi' } },
    })
    local asObject = Util.DeserializeSC2_LOGIN(bytes)
    local t = require('protobuf.c').decode('Msg.S2C_LOGIN', bytes)
    return asObject.playerModel.heros[1].heroId .. asObject.chatRecord[0].chatStr .. ' ' ..
           t.resultMsg .. t.playerModel.heros[2].heroId .. #t.chatRecord .. t.chatRecord[1].time ..
           tostring(t.playerModel.coin) .. ' ' .. hex(pb.encode('Msg.C2S_GAMERECORD', { playerId = 3, recordSize = 0 }))
  )"),
            "4hi ok4150 08 03");
}

}  // namespace
}  // namespace Corvane
