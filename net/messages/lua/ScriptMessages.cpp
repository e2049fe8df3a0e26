/*
 * Fills a Lua state with the message classes, enumeration tables and codec functions that scripts
 * use. RegisterScriptMessages walks the two message files, leaving out the hidden classes, then
 * adds the client envelopes and the enumerations one by one. The codec entry points and the table
 * library come last.
 */
#include "net/messages/lua/ScriptMessages.h"

#include <set>
#include <string>

#include "net/envelope/BC2S.pb.h"
#include "net/envelope/MC2S.pb.h"
#include "net/messages/lua/CodecEntryPoints.h"
#include "net/messages/lua/MessageObject.h"
#include "net/messages/lua/MessageTableLibrary.h"
#include "net/messages/proto/BattleMsg.pb.h"
#include "net/messages/proto/BattleMsgType.pb.h"
#include "net/messages/proto/Msg.pb.h"
#include "net/messages/proto/MsgType.pb.h"

namespace Corvane {
namespace {

using google::protobuf::FileDescriptor;

// Classes the scripts never build: records only the server fills and messages no script sends.
const std::set<std::string> kHiddenClasses = {
    "BattleMsg.BPlayInfo",
    "BattleMsg.BS2C_GET_FRAM_DATAS",
    "BattleMsg.BS2C_KICKOFF_AFTER_GOAL",
    "BattleMsg.BS2C_PREPARE_BEGIN",
    "Msg.Bullet",
    "Msg.C2S_CHANGE_SKIN",
    "Msg.S2C_CHANGE_SKIN",
    "Msg.C2S_GET_TALENTS",
    "Msg.C2S_RECONFIRM",
    "Msg.S2C_RECONFIRM",
    "Msg.S2C_RECONFIRM_TIMEOUT",
    "Msg.C2S_SYNC_DATA",
    "Msg.S2C_SYNC_DATA",
    "Msg.S2C_FIRSTLOGIN_GIFT",
    "Msg.S2C_TIPS",
    "Msg.S2C_TEST_JUX",
    "Msg.S2C_TEST_JUXS",
    "Msg.S2C_TEST_TMP",
};

// Visits top-level messages only; types nested in a message and enumerations get no table here.
void RegisterFile(lua_State* L, const FileDescriptor& file) {
  for (int i = 0; i < file.message_type_count(); ++i) {
    if (kHiddenClasses.count(file.message_type(i)->full_name()) == 0) {
      luamsg::RegisterMessageClass(L, *file.message_type(i));
    }
  }
}

// `require(name)` returns what package.loaded holds without running a loader, so the package
// library must already be open. Setting the field consumes the library table, and the final pop
// removes `loaded` and `package`.
void SetLoaded(lua_State* L, const char* name) {
  lua_getglobal(L, "package");
  lua_getfield(L, -1, "loaded");
  luamsg::OpenMessageTableLibrary(L);
  lua_setfield(L, -2, name);
  lua_pop(L, 2);
}

}  // namespace

void RegisterScriptMessages(lua_State* L) {
  // One message is enough to reach its whole file, so these two classes merely stand for their
  // files.
  RegisterFile(L, *Msg::C2S_LOGIN::descriptor()->file());
  RegisterFile(L, *BattleMsg::BC2S_JOINROOM::descriptor()->file());
  // The client envelopes only; the server ones are read by the transport, never by scripts.
  luamsg::RegisterMessageClass(L, *Msg::MC2S::descriptor());
  luamsg::RegisterMessageClass(L, *BattleMsg::BC2S::descriptor());

  for (const auto* e :
       {Msg::MatchType_descriptor(), Msg::PlayerState_descriptor(), Msg::ChatChannelType_descriptor(),
        Msg::MatchRoomState_descriptor(), MsgType::Enums_descriptor(), BattleMsgType::Enums_descriptor()}) {
    luamsg::RegisterEnum(L, *e);
  }
  luamsg::RegisterCodecEntryPoints(L);
  // Each call builds its own table, so a function replaced in one library stays unchanged in the
  // other.
  SetLoaded(L, "pb");
  SetLoaded(L, "protobuf.c");
}

}  // namespace Corvane
