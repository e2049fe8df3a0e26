/*
 * Holds two id tables against the generated enums and against the lookups MessageIds::Lobby and
 * MessageIds::Battle. ExpectTableMatches goes row by row and checks that enum, table and lookup
 * agree, while MessagesWithoutId starts from the classes of a schema file and reports those that
 * no row reaches. Both take the lookup as a function pointer, so the same code serves both sets.
 * An id added to the schema, or a whole message without one, fails a test until the expectations
 * here follow.
 */
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "net/messages/MessageIds.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/BattleMsgType.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/proto/MsgType.pb.h"

namespace Corvane {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::EnumDescriptor;
using google::protobuf::FileDescriptor;

// hasClass is false for an id that the enum defines but that has no message class; the lookup must
// then return null. name is the enum member's name and, save for one spelling, also the class's.
struct IdRow {
  std::string_view name;
  int32_t id;
  bool hasClass;
};

// The id tables as the servers publish them.
const std::vector<IdRow> kLobbyIds = {
    {"C2S_CHECK_PLAYER_NAME", 9001, true},
    {"S2C_CHECK_PLAYER_NAME", 9002, true},
    {"C2S_LOGIN", 9003, true},
    {"S2C_LOGIN", 9004, true},
    {"C2S_LOGOUT", 9005, false},
    {"S2C_LOGOUT", 9006, false},
    {"C2S_CHAT", 9011, true},
    {"S2C_CHAT", 9012, true},
    {"S2C_CHAT_PUSH", 9014, true},
    {"C2S_CREATE_ROOM", 201, true},
    {"S2C_CREATE_ROOM", 202, true},
    {"C2S_JOIN_ROOM", 203, true},
    {"S2C_JOIN_ROOM", 204, true},
    {"C2S_LEAVE_ROOM", 205, true},
    {"S2C_LEAVE_ROOM", 206, true},
    {"C2S_KICKOUT_PLAYER", 207, true},
    {"S2C_KICKOUT_PLAYER", 208, true},
    {"C2S_CHANGE_POSITION", 209, true},
    {"S2C_CHANGE_POSITION", 210, true},
    {"C2S_PREPARE", 211, true},
    {"S2C_PREPARE", 212, true},
    {"C2S_START_FR_BATTLE", 213, true},
    {"S2C_START_FR_BATTLE", 214, true},
    {"C2S_START_MATCH", 215, true},
    {"S2C_START_MATCH", 216, true},
    {"C2S_CANCEL_MATCH", 217, true},
    {"S2C_CANCEL_MATCH", 218, true},
    {"C2S_RECONFIRM", 219, true},
    {"S2C_RECONFIRM", 220, true},
    {"S2C_MATCH_SUCCESS", 226, true},
    {"S2C_RECONFIRM_TIMEOUT", 228, true},
    {"S2C_BATTLEROOM_READY", 230, true},
    {"S2C_ROOM_STATE", 232, true},
    {"S2C_NEW_MATCH_SECCESS", 234, true},
    {"C2S_BATTLE_RESULT", 235, true},
    {"S2C_BATTLE_RESULT", 236, true},
    {"C2S_BATTLE_RETIRE", 237, false},
    {"S2C_BATTLE_RETIRE", 238, false},
    {"C2S_UPDATE_ROOM_BATTLETIME", 251, true},
    {"S2C_UPDATE_ROOM_BATTLETIME", 252, true},
    {"C2S_CHANGE_ROLEPLAYER", 261, true},
    {"S2C_CHANGE_ROLEPLAYER", 262, true},
    {"C2S_CHANGE_SKIN", 263, true},
    {"S2C_CHANGE_SKIN", 264, true},
    {"C2S_CHANGE_BATTLEPLACE", 265, true},
    {"S2C_CHANGE_BATTLEPLACE", 266, true},
    {"S2C_NEW_START_BATTLE", 268, true},
    {"C2S_CHANGE_CURRENTPAGE", 269, true},
    {"S2C_CHANGE_CURRENTPAGE", 270, true},
    {"C2S_CHANGE_BATTLEROOMINFO", 271, true},
    {"S2C_CHANGE_BATTLEROOMINFO", 272, true},
    {"C2S_CHANGE_NAME", 1201, true},
    {"S2C_CHANGE_NAME", 1202, true},
    {"C2S_BUY_HERO", 1301, true},
    {"S2C_BUY_HERO", 1302, true},
    {"C2S_EASY_LOGIN", 10102, false},
    {"S2C_LOGIN_OTHER", -10101, false},
    {"S2C_HAS_RUNNING_GAME", -10103, true},
    {"C2S_REENTER_GAME", 10104, true},
    {"S2C_TIPS", -102, true},
    {"C2S_SHOP", 103, false},
    {"S2C_SHOP", -103, false},
    {"S2C_MATCH_UPDATE", -105, true},
    {"S2C_MATCH_FAIL", -106, true},
    {"C2S_ENTER_DONE", 108, true},
    {"S2C_ENTER_DONE", -108, true},
    {"C2S_LEAVEBATTLE_DONE", 109, true},
    {"S2C_LEAVEBATTLE_DONE", -109, true},
    {"S2C_ENTERGAME_TIMEOUT_AFTERMATCH", -112, true},
    {"S2C_GAME_PRIZE", -301, true},
    {"C2S_FRIENDS", 401, true},
    {"S2C_FRIENDS", -401, true},
    {"C2S_ADD_FRIEND", 402, true},
    {"S2C_ADD_FRIEND_SENT", -40201, true},
    {"S2C_ADD_FRIEND", -402, true},
    {"C2S_CONFIRM_ADDFRIEND", 403, true},
    {"S2C_CONFIRM_ADDFRIEND", -403, true},
    {"C2S_FIND_FRIEND", 404, true},
    {"S2C_FIND_FRIEND", -404, true},
    {"C2S_DEL_FRIEND", 405, true},
    {"S2C_DEL_FRIEND", -405, true},
    {"C2S_INVITE_FRIEND_TOROOM", 406, true},
    {"S2C_INVITE_FRIEND_TOROOM_SENT", -40601, true},
    {"S2C_INVITE_FRIEND_TOROOM", -406, true},
    {"C2S_CONFIRM_FRIEND_TOROOM", 407, true},
    {"S2C_CONFIRM_FRIEND_TOROOM", -407, true},
    {"S2C_FRIENDINFO_UPDATE", -408, true},
    {"C2S_LEADERBOARD", 501, true},
    {"S2C_LEADERBOARD", -501, true},
    {"C2S_LIKE_LEADERBOARD", 502, true},
    {"S2C_LIKE_LEADERBOARD", -502, true},
    {"C2S_SAVE_LEADERBOARD", 503, true},
    {"S2C_SAVE_LEADERBOARD", -503, true},
    {"C2S_GAMERECORD", 510, true},
    {"S2C_GAMERECORD", -510, true},
    {"C2S_ADD_GAMERECORD_FAVOR", 511, true},
    {"S2C_ADD_GAMERECORD_FAVOR", -511, true},
    {"C2S_TEST_ADDEXP", 601, true},
    {"S2C_TEST_ADDEXP", -601, true},
    {"C2S_BUYGOODS", 701, false},
    {"S2C_BUYGOODS", -701, false},
    {"C2S_APPLYGOODS", 702, false},
    {"S2C_APPLYGOODS", -702, false},
    {"C2S_OPENGEMCASE", 703, false},
    {"S2C_OPENGEMCASE", -703, false},
    {"C2S_OPENGEMCASE_BEFORETIME", 704, false},
    {"S2C_OPENGEMCASE_BEFORETIME", -704, false},
    {"S2C_GEMCASE", -705, false},
    {"C2S_CHARGE", 706, true},
    {"S2C_CHARGE", -706, true},
    {"C2S_CHOOSE_ROLEPLAYER", 801, true},
    {"S2C_CHOOSE_ROLEPLAYER", -801, true},
    {"S2C_START_UPDATEPROGRESS", -803, true},
    {"C2S_UPDATE_ROLEPLAYER_LEVEL", 804, true},
    {"S2C_UPDATE_ROLEPLAYER_LEVEL", -804, true},
    {"C2S_SAVE_ROLEPLAYER_SKIN", 805, true},
    {"S2C_SAVE_ROLEPLAYER_SKIN", -805, true},
    {"C2S_UPDATE_LASTROLEPLAYER", 807, true},
    {"S2C_UPDATE_LASTROLEPLAYER", -807, true},
    {"S2C_CHANGEPOSITION_OCCUPY_FRMATCH", -90301, true},
    {"C2S_NEWPOSITION_RESULT_FRMATCH", 904, true},
    {"S2C_NEWPOSITION_RESULT_FRMATCH", -904, true},
    {"C2S_REGISTER", 857, true},
    {"S2C_REGISTER_RESULT", -857, true},
    {"S2C_DOWNLINE_MSG", 858, true},
    {"C2S_TOURIST_REGISTER", 859, true},
    {"S2C_TOURISTREGISTER_RESULT", -859, true},
    {"S2C_FIRSTLOGIN_GIFT", -860, true},
    {"C2S_GET_PERSONAL_RESULT", 861, true},
    {"S2C_PERSONALPANEL", -861, true},
    {"C2S_GET_MYEMAIL", 871, true},
    {"S2C_SEND_EMAIL_RESULT", -871, true},
    {"C2S_READ_EMAIL", 881, true},
    {"C2S_GET_EMAIL_RESULT", 891, true},
    {"S2C_RETURN_EMAIL_END", -891, true},
    {"C2S_DELETE_EMAIL", 910, true},
    {"S2C_DELETE_EMAIL_END", -910, true},
    {"C2S_TOURIST_UPDATE_TYPE", 915, true},
    {"S2C_TOURIST_UPDATE_RESULT", -915, true},
};

// In this table the sign gives the direction, positive to the server and negative to the client,
// but equal numbers need not share a name: 10012 is BC2S_UPDATE_BALLRIGHT and -10012 is
// BS2C_GET_BALLRIGHT. The lobby table has positive ids in both directions, so the direction has to
// be taken from the name.
const std::vector<IdRow> kBattleIds = {
    {"BC2S_JOINROOM", 10001, true},
    {"BS2C_ROOMPLAYERS", -10001, true},
    {"BC2S_UPDATE_PROCESS", 10002, true},
    {"BS2C_UPDATE_PROCESS", -10002, true},
    {"BS2C_BEGIN", -10003, true},
    {"BC2S_FRAMEDATA", 10004, true},
    {"BS2C_FRAMEDATA", -10004, true},
    {"BS2C_FIRSTHALF_END", -10005, true},
    {"BS2C_SECONDHALF_START", -10006, true},
    {"BC2S_GAMEOVER", 10007, false},
    {"BS2C_GAMEOVER", -10007, true},
    {"BC2S_PING", 10008, true},
    {"BS2C_PING", -10008, true},
    {"BS2C_RESUME_AFTER_GOAL", -10009, true},
    {"BC2S_GAMEOVER_FLAG", 10010, true},
    {"BS2C_GAMEOVER_FLAG", -10010, true},
    {"BC2S_LEAVEROOM", 10011, true},
    {"BS2C_LEAVEROOM", -10011, true},
    {"BC2S_UPDATE_BALLRIGHT", 10012, true},
    {"BS2C_GET_BALLRIGHT", -10012, true},
    {"BC2S_GET_FRAM_DATAS", 10013, true},
    {"BS2C_GET_FRAM_DATAS", -10013, true},
    {"BS2C_LOST_CONTACT", -99999, true},
    {"BS2C_RECONNECT_SUCCESS", -99998, true},
};

using Lookup = const Descriptor* (*)(int32_t) noexcept;

// Proves a one-to-one match of table and enum: each row is found by name with its number, and no
// number occurs twice, so no row repeats; with equal counts, no enum member can then be missing
// from the table. A failing ASSERT returns from this helper only, and the calling test goes on.
void ExpectTableMatches(const EnumDescriptor& ids, const std::vector<IdRow>& table, Lookup lookup,
                        int clientIds, int serverIds) {
  ASSERT_EQ(ids.value_count(), static_cast<int>(table.size()));
  std::set<int32_t> seen;
  int toServer = 0;
  int toClient = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(std::string(row.name));
    const auto* member = ids.FindValueByName(std::string(row.name));
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->number(), row.id);
    EXPECT_TRUE(seen.insert(row.id).second) << "id used twice";
    // Covers both sets, since BC2S_ contains C2S_. BS2C_PING does not, so it counts as sent to the
    // client.
    const bool fromClient = row.name.find("C2S_") != std::string_view::npos;
    (fromClient ? toServer : toClient)++;

    const auto* cls = lookup(row.id);
    // A row without a class ends here: there is no class name to compare, and finding a class
    // would be a failure.
    if (!row.hasClass) {
      EXPECT_EQ(cls, nullptr);
      continue;
    }
    ASSERT_NE(cls, nullptr);
    // This class is spelled with a small c while the enum member has S2C_, so the general
    // comparison of names would fail for it.
    if (row.name == "S2C_REGISTER_RESULT") {
      EXPECT_EQ(cls->name(), "S2c_REGISTER_RESULT");
    } else {
      EXPECT_EQ(cls->name(), row.name);
    }
  }
  // Each row adds to one of the two counters, so the expected totals must also add up to the
  // table's size: 9 + 15 = 24 for the battle ids.
  EXPECT_EQ(toServer, clientIds);
  EXPECT_EQ(toClient, serverIds);
}

// Whole messages (direction-prefixed classes) that no id names.
std::set<std::string> MessagesWithoutId(const FileDescriptor& file, const std::vector<IdRow>& table,
                                        Lookup lookup) {
  // Holds the class names as the lookup returns them, not the row names, so S2c_REGISTER_RESULT
  // matches its spelling in the schema file and is not reported as lacking an id.
  std::set<std::string> named;
  for (const auto& row : table) {
    if (const auto* cls = lookup(row.id)) {
      named.insert(cls->name());
    }
  }
  // A set, so the result can be compared with the expected names whatever order the schema file
  // declares them in.
  std::set<std::string> result;
  for (int i = 0; i < file.message_type_count(); ++i) {
    const std::string& name = file.message_type(i)->name();
    // Names without a direction, such as TalentValue or FrameAction, are parts of other messages
    // and need no id. find looks at any position and so covers BC2S_ and BS2C_ too; rfind with
    // position 0 tests just the start.
    const bool whole = name.find("C2S_") != std::string::npos || name.find("S2C_") != std::string::npos ||
                       name.rfind("S2c_", 0) == 0;
    if (whole && named.count(name) == 0) {
      result.insert(name);
    }
  }
  return result;
}

TEST(MessageIds, LobbyTableNamesItsMessages) {
  ExpectTableMatches(*MsgType::Enums_descriptor(), kLobbyIds, &MessageIds::Lobby, 60, 79);
  // These classes exist in the schema, but no id leads to them. Giving one an id means adding a
  // table row, raising a count above and removing the name from this list.
  EXPECT_EQ(MessagesWithoutId(*Msg::C2S_LOGIN::descriptor()->file(), kLobbyIds, &MessageIds::Lobby),
            (std::set<std::string>{"C2S_SYNC_DATA", "S2C_SYNC_DATA", "S2C_PLAYER_MATCHBATTLE_INFO",
                                   "C2S_GET_TALENTS", "S2C_UPDATEPROGRESS_TIMEOUT", "S2C_DISMISSROOM_FRMATCH",
                                   "S2C_TEST_JUX", "S2C_TEST_JUXS", "S2C_TEST_TMP"}));
}

TEST(MessageIds, BattleTableNamesItsMessages) {
  ExpectTableMatches(*BattleMsgType::Enums_descriptor(), kBattleIds, &MessageIds::Battle, 9, 15);
  EXPECT_EQ(
      MessagesWithoutId(*BattleMsg::BC2S_JOINROOM::descriptor()->file(), kBattleIds, &MessageIds::Battle),
      (std::set<std::string>{"BS2C_PREPARE_BEGIN", "BS2C_KICKOFF_AFTER_GOAL"}));
}

TEST(MessageIds, LocalAndUnknownIdsNameNothing) {
  // A gap between defined ids must give null as well, not a neighbour: 101 has no row, though -102
  // and 103 do.
  for (int32_t id : {88, 89, 0, 101, 12345, -1}) {
    EXPECT_EQ(MessageIds::Lobby(id), nullptr) << id;
    EXPECT_EQ(MessageIds::Battle(id), nullptr) << id;
  }
  // Each set's ids belong to it alone.
  EXPECT_EQ(MessageIds::Lobby(-10004), nullptr);
  // 9003 is the lobby's C2S_LOGIN, and -10004 above is the battle set's BS2C_FRAMEDATA. The two
  // ranges lie close together, battle ids starting at 10001 and the lobby having 10102 and 10104,
  // so a caller must know which set an id came from.
  EXPECT_EQ(MessageIds::Battle(9003), nullptr);
}

}  // namespace
}  // namespace Corvane
