/*
 * Binds the message codec to Lua: a table of names, directions and message types becomes one
 * function per row in the global table Corvane.Util. All the rows share two C functions, one that
 * turns a message object into a string of bytes and one that does the reverse. What sets a row
 * apart travels in its closure's two upvalues, the type's descriptor and the function's full name,
 * which registration pushes in the order the functions read them. RegisterCodecEntryPoints must
 * therefore have run on a Lua state before its scripts can call any of these. Failures reach the
 * script as Lua errors that begin with or quote the full name.
 */
#include "net/messages/lua/CodecEntryPoints.h"

#include <cassert>
#include <memory>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "net/messages/MessageCodec.h"
#include "net/messages/lua/LuaFieldValue.h"
#include "net/messages/lua/MessageObject.h"

namespace Corvane::luamsg {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::Message;

// Short names that keep the rows below readable. Registration tests a row's direction against
// kEncode alone, so whatever is not kEncode gets the decoding function.
constexpr Direction kEncode = Direction::kEncode;
constexpr Direction kDecode = Direction::kDecode;

// Names as the scripts call them. The irregular ones do what the scripts rely on, not what their
// names say: DeserializeMS2C and DeserializeBS2C read the client envelopes (same fields as the
// server ones), DeserializeC2S_CHANGE_POSITION and DeserializeC2S_NEWPOSITION_RESULT_FRMATCH
// encode, Test decodes an invitation, and a few decode a type spelled otherwise.
constexpr EntryPoint kEntryPoints[] = {
    // Battle set
    {"SerializeBC2S_JOINROOM", kEncode, "BattleMsg.BC2S_JOINROOM"},
    {"DeserializeBC2S_JOINROOM", kDecode, "BattleMsg.BC2S_JOINROOM"},
    {"SerializeBS2C_ROOMPLAYERS", kEncode, "BattleMsg.BS2C_ROOMPLAYERS"},
    {"DeserializeBS2C_ROOMPLAYERS", kDecode, "BattleMsg.BS2C_ROOMPLAYERS"},
    {"SerializeBC2S_UPDATE_PROCESS", kEncode, "BattleMsg.BC2S_UPDATE_PROCESS"},
    {"DeserializeBS2C_UPDATE_PROCESS", kDecode, "BattleMsg.BS2C_UPDATE_PROCESS"},
    {"DeserializeBC2S_UPDATE_PROCESS", kDecode, "BattleMsg.BC2S_UPDATE_PROCESS"},
    {"SerializeBC2S", kEncode, "BattleMsg.BC2S"},
    {"DeserializeBS2C", kDecode, "BattleMsg.BC2S"},
    {"SerializeBS2C_FRAMEDATA", kEncode, "BattleMsg.BS2C_FRAMEDATA"},
    {"SerializeBC2S_FRAMEDATA", kEncode, "BattleMsg.BC2S_FRAMEDATA"},
    {"DeserializeBC2S_FRAMEDATA", kDecode, "BattleMsg.BC2S_FRAMEDATA"},
    {"DeserializeBS2C_FRAMEDATA", kDecode, "BattleMsg.BS2C_FRAMEDATA"},
    {"SerializeBS2C_FIRSTHALF_END", kEncode, "BattleMsg.BS2C_FIRSTHALF_END"},
    {"DeserializeBS2C_FIRSTHALF_END", kDecode, "BattleMsg.BS2C_FIRSTHALF_END"},
    {"SerializeBS2C_SECONDHALF_START", kEncode, "BattleMsg.BS2C_SECONDHALF_START"},
    {"DeserializeBS2C_SECONDHALF_START", kDecode, "BattleMsg.BS2C_SECONDHALF_START"},
    {"DeserializeBC2S_GAMEOVER", kDecode, "BattleMsg.BS2C_GAMEOVER"},
    {"SerializeBS2C_GAMEOVER", kEncode, "BattleMsg.BS2C_GAMEOVER"},
    {"DeserializeBS2C_GAMEOVER", kDecode, "BattleMsg.BS2C_GAMEOVER"},
    {"SerializeBS2C_BEGIN", kEncode, "BattleMsg.BS2C_BEGIN"},
    {"DeserializeBS2C_BEGIN", kDecode, "BattleMsg.BS2C_BEGIN"},
    {"SerializeBC2S_PING", kEncode, "BattleMsg.BC2S_PING"},
    {"DeserializeBC2S_PING", kDecode, "BattleMsg.BC2S_PING"},
    {"DeserializeBS2C_RESUME_AFTER_GOAL", kDecode, "BattleMsg.BS2C_RESUME_AFTER_GOAL"},
    {"SerializeBC2S_GAMEOVER_FLAG", kEncode, "BattleMsg.BC2S_GAMEOVER_FLAG"},
    {"DeserializeBC2S_GAMEOVER_FLAG", kDecode, "BattleMsg.BC2S_GAMEOVER_FLAG"},
    {"SerializeBC2S_LEAVEROOM", kEncode, "BattleMsg.BC2S_LEAVEROOM"},
    {"DeserializeBS2C_LEAVEROOM", kDecode, "BattleMsg.BS2C_LEAVEROOM"},
    {"DeserializeBS2C_LOST_CONTACT", kDecode, "BattleMsg.BS2C_LOST_CONTACT"},
    {"SerializeBC2S_GET_FRAM_DATAS", kEncode, "BattleMsg.BC2S_GET_FRAM_DATAS"},
    {"DeserializeBS2C_GET_FRAM_DATAS", kDecode, "BattleMsg.BC2S_GET_FRAM_DATAS"},
    {"DeserializeBS2C_RECONNECT_SUCCESS", kDecode, "BattleMsg.BS2C_RECONNECT_SUCCESS"},
    {"SerializeBC2S_UPDATE_BALLRIGHT", kEncode, "BattleMsg.BC2S_UPDATE_BALLRIGHT"},
    {"DeserializeBS2C_GET_BALLRIGHT", kDecode, "BattleMsg.BS2C_GET_BALLRIGHT"},
    // Lobby set
    {"SerializeMC2S", kEncode, "Msg.MC2S"},
    {"DeserializeMS2C", kDecode, "Msg.MC2S"},
    {"SerializeC2S_LOGIN", kEncode, "Msg.C2S_LOGIN"},
    {"DeserializeSC2_LOGIN", kDecode, "Msg.S2C_LOGIN"},
    {"SerializeC2S_CHECK_PLAYER_NAME", kEncode, "Msg.C2S_CHECK_PLAYER_NAME"},
    {"DeserializeSC2_CHECK_PLAYER_NAME", kDecode, "Msg.S2C_CHECK_PLAYER_NAME"},
    {"SerializeC2S_CREATE_ROOM", kEncode, "Msg.C2S_CREATE_ROOM"},
    {"DeserializeS2C_CREATE_ROOM", kDecode, "Msg.S2C_CREATE_ROOM"},
    {"SerializeC2S_PREPARE", kEncode, "Msg.C2S_PREPARE"},
    {"DeserializeS2C_PREPARE", kDecode, "Msg.S2C_PREPARE"},
    {"SerializeC2S_JOIN_ROOM", kEncode, "Msg.C2S_JOIN_ROOM"},
    {"DeserializeS2C_JOIN_ROOM", kDecode, "Msg.S2C_JOIN_ROOM"},
    {"SerializeC2S_LEAVE_ROOM", kEncode, "Msg.C2S_LEAVE_ROOM"},
    {"DeserializeS2C_LEAVE_ROOM", kDecode, "Msg.S2C_LEAVE_ROOM"},
    {"DeserializeS2C_BATTLEROOM_READY", kDecode, "Msg.S2C_BATTLEROOM_READY"},
    {"DeserializeS2C_DISMISSROOM_FRMATCH", kDecode, "Msg.S2C_DISMISSROOM_FRMATCH"},
    {"DeserializeC2S_CHANGE_POSITION", kEncode, "Msg.C2S_CHANGE_POSITION"},
    {"DeserializeS2C_CHANGE_POSITION", kDecode, "Msg.S2C_CHANGE_POSITION"},
    {"DeserializeS2C_CHANGEPOSITION_OCCUPY_FRMATCH", kDecode, "Msg.S2C_CHANGEPOSITION_OCCUPY_FRMATCH"},
    {"DeserializeC2S_NEWPOSITION_RESULT_FRMATCH", kEncode, "Msg.C2S_NEWPOSITION_RESULT_FRMATCH"},
    {"DeserializeS2C_NEWPOSITION_RESULT_FRMATCH", kDecode, "Msg.S2C_NEWPOSITION_RESULT_FRMATCH"},
    {"DeserializeS2C_MATCH_FAIL", kDecode, "Msg.S2C_MATCH_FAIL"},
    {"SerializeC2S_CHOOSE_ROLEPLAYER", kEncode, "Msg.C2S_CHOOSE_ROLEPLAYER"},
    {"DeserializeS2C_CHOOSE_ROLEPLAYER", kDecode, "Msg.S2C_CHOOSE_ROLEPLAYER"},
    {"DeserializeS2C_START_UPDATEPROGRESSL", kDecode, "Msg.S2C_START_UPDATEPROGRESS"},
    {"SerializeC2S_UPDATE_ROLEPLAYER_LEVEL", kEncode, "Msg.C2S_UPDATE_ROLEPLAYER_LEVEL"},
    {"DeserializeS2C_UPDATE_ROLEPLAYER_LEVEL", kDecode, "Msg.S2C_UPDATE_ROLEPLAYER_LEVEL"},
    {"SerializeC2S_CHANGE_NAME", kEncode, "Msg.C2S_CHANGE_NAME"},
    {"DeserializeS2C_CHANGE_NAME", kDecode, "Msg.S2C_CHANGE_NAME"},
    {"DeserializeS2C_GAME_PRIZE", kDecode, "Msg.S2C_GAME_PRIZE"},
    {"SerializeC2S_FRIENDS", kEncode, "Msg.C2S_FRIENDS"},
    {"DeserializeS2C_FRIENDS", kDecode, "Msg.S2C_FRIENDS"},
    {"SerializeC2S_ADD_FRIEND", kEncode, "Msg.C2S_ADD_FRIEND"},
    {"DeserializeS2C_ADD_FRIEND_SENT", kDecode, "Msg.S2C_ADD_FRIEND_SENT"},
    {"DeserializeS2C_ADD_FRIEND", kDecode, "Msg.S2C_ADD_FRIEND"},
    {"SerializeC2S_CONFIRM_ADDFRIEND", kEncode, "Msg.C2S_CONFIRM_ADDFRIEND"},
    {"DeserializeS2C_CONFIRM_ADDFRIEND", kDecode, "Msg.S2C_CONFIRM_ADDFRIEND"},
    {"SerializeC2S_FIND_FRIEND", kEncode, "Msg.C2S_FIND_FRIEND"},
    {"DeserializeS2C_FIND_FRIEND", kDecode, "Msg.S2C_FIND_FRIEND"},
    {"SerializeC2S_DEL_FRIEND", kEncode, "Msg.C2S_DEL_FRIEND"},
    {"DeserializeS2C_DEL_FRIEND", kDecode, "Msg.S2C_DEL_FRIEND"},
    {"SerializeC2S_INVITE_FRIEND_TOROOM", kEncode, "Msg.C2S_INVITE_FRIEND_TOROOM"},
    {"Test", kDecode, "Msg.C2S_INVITE_FRIEND_TOROOM"},
    {"DeserializeS2C_INVITE_FRIEND_TOROOM_SENT", kDecode, "Msg.S2C_INVITE_FRIEND_TOROOM_SENT"},
    {"DeserializeS2C_INVITE_FRIEND_TOROOM", kDecode, "Msg.S2C_INVITE_FRIEND_TOROOM"},
    {"SerializeC2S_CONFIRM_FRIEND_TOROOM", kEncode, "Msg.C2S_CONFIRM_FRIEND_TOROOM"},
    {"DeserializeS2C_CONFIRM_FRIEND_TOROOM", kDecode, "Msg.S2C_CONFIRM_FRIEND_TOROOM"},
    {"SerializeC2S_LEADERBOARD", kEncode, "Msg.C2S_LEADERBOARD"},
    {"DeserializeS2C_LEADERBOARD", kDecode, "Msg.S2C_LEADERBOARD"},
    {"SerializeC2S_LIKE_LEADERBOARD", kEncode, "Msg.C2S_LIKE_LEADERBOARD"},
    {"DeserializeS2C_LIKE_LEADERBOARD", kDecode, "Msg.S2C_LIKE_LEADERBOARD"},
    {"SerializeC2S_SAVE_LEADERBOARD", kEncode, "Msg.C2S_SAVE_LEADERBOARD"},
    {"DeserializeS2C_SAVE_LEADERBOARD", kDecode, "Msg.S2C_SAVE_LEADERBOARD"},
    {"SerializeC2S_GAMERECORD", kEncode, "Msg.C2S_GAMERECORD"},
    {"DeserializeS2C_GAMERECORD", kDecode, "Msg.S2C_GAMERECORD"},
    {"SerializeC2S_ADD_GAMERECORD_FAVOR", kEncode, "Msg.C2S_ADD_GAMERECORD_FAVOR"},
    {"DeserializeS2C_ADD_GAMERECORD_FAVOR", kDecode, "Msg.S2C_ADD_GAMERECORD_FAVOR"},
    {"DeserializeS2C_FRIENDINFO_UPDATE", kDecode, "Msg.S2C_FRIENDINFO_UPDATE"},
    {"SerializeC2S_SAVE_ROLEPLAYER_SKIN", kEncode, "Msg.C2S_SAVE_ROLEPLAYER_SKIN"},
    {"DeserializeS2C_SAVE_ROLEPLAYER_SKIN", kDecode, "Msg.S2C_SAVE_ROLEPLAYER_SKIN"},
    {"SerializeC2S_ENTER_DONE", kEncode, "Msg.C2S_ENTER_DONE"},
    {"DeserializeS2C_ENTER_DONE", kDecode, "Msg.S2C_ENTER_DONE"},
    {"SerializeC2S_UPDATE_LASTROLEPLAYER", kEncode, "Msg.C2S_UPDATE_LASTROLEPLAYER"},
    {"DeserializeS2C_UPDATE_LASTROLEPLAYER", kDecode, "Msg.S2C_UPDATE_LASTROLEPLAYER"},
    {"SerializeC2S_TEST_ADDEXP", kEncode, "Msg.C2S_TEST_ADDEXP"},
    {"DeserializeS2C_TEST_ADDEXP", kDecode, "Msg.S2C_TEST_ADDEXP"},
    {"DeserializeS2C_UPDATEPROGRESS_TIMEOUT", kDecode, "Msg.S2C_UPDATEPROGRESS_TIMEOUT"},
    {"DeserializeS2C_NEW_MATCH_SECCESS", kDecode, "Msg.S2C_NEW_MATCH_SECCESS"},
    {"DeserializeS2C_New_START_BATTLE", kDecode, "Msg.S2C_NEW_START_BATTLE"},
    {"SerializeC2S_BATTLE_RESULT", kEncode, "Msg.C2S_BATTLE_RESULT"},
    {"DeserializeS2C_BATTLE_RESULT", kDecode, "Msg.S2C_BATTLE_RESULT"},
    {"SerializeC2S_LEAVEBATTLE_DONE", kEncode, "Msg.C2S_LEAVEBATTLE_DONE"},
    {"DeserializeS2C_LEAVEBATTLE_DONE", kDecode, "Msg.S2C_LEAVEBATTLE_DONE"},
    {"SerializeC2S_REGISTER", kEncode, "Msg.C2S_REGISTER"},
    {"DeserializeS2c_REGISTER_RESULT", kDecode, "Msg.S2c_REGISTER_RESULT"},
    {"SerializeC2S_CHARGE", kEncode, "Msg.C2S_CHARGE"},
    {"DeserializeS2C_CHARGE", kDecode, "Msg.S2C_CHARGE"},
    {"DeserializeS2C_DOWNLINE_MSG", kDecode, "Msg.S2C_DOWNLINE_MSG"},
    {"SerializeC2S_TOURIST_REGISTER", kEncode, "Msg.C2S_TOURIST_REGISTER"},
    {"DeserializeS2C_TOURISTREGISTER_RESULT", kDecode, "Msg.S2C_TOURISTREGISTER_RESULT"},
    {"DeserializeS2C_MATCH_SUCCESS", kDecode, "Msg.S2C_MATCH_SUCCESS"},
    {"SerializeC2S_REENTER_GAME", kEncode, "Msg.C2S_REENTER_GAME"},
    {"DeserializeS2C_HAS_RUNNING_GAME", kDecode, "Msg.S2C_HAS_RUNNING_GAME"},
    {"SerializeC2S_GET_PERSONAL_RESULT", kEncode, "Msg.C2S_GET_PERSONAL_RESULT"},
    {"DeserializeS2C_PERSONALPANEL", kDecode, "Msg.S2C_PERSONALPANEL"},
    {"SerializeC2S_START_MATCH", kEncode, "Msg.C2S_START_MATCH"},
    {"DeserializeS2C_ROOM_STATE", kDecode, "Msg.S2C_ROOM_STATE"},
    {"SerializeC2S_KICKOUT_PLAYER", kEncode, "Msg.C2S_KICKOUT_PLAYER"},
    {"DeserializeS2C_KICKOUT_PLAYER", kDecode, "Msg.S2C_KICKOUT_PLAYER"},
    {"SerializeC2S_CHANGE_BATTLEPLACE", kEncode, "Msg.C2S_CHANGE_BATTLEPLACE"},
    {"DeserializeS2C_CHANGE_BATTLEPLACE", kDecode, "Msg.S2C_CHANGE_BATTLEPLACE"},
    {"DeserializeS2C_START_MATCH", kDecode, "Msg.S2C_START_MATCH"},
    {"DeserializeS2C_MATCH_UPDATE", kDecode, "Msg.S2C_MATCH_UPDATE"},
    {"SerializeC2S_GET_MYEMAIL", kEncode, "Msg.C2S_GET_MYEMAIL"},
    {"DeserializeS2C_SEND_EMAIL_RESULT", kDecode, "Msg.S2C_SEND_EMAIL_RESULT"},
    {"SerializeC2S_READ_EMAIL", kEncode, "Msg.C2S_READ_EMAIL"},
    {"SerializeC2S_GET_EMAIL_RESULT", kEncode, "Msg.C2S_GET_EMAIL_RESULT"},
    {"DeserializeS2C_RETURN_EMAIL_END", kDecode, "Msg.S2C_RETURN_EMAIL_END"},
    {"SerializeC2S_DELETE_EMAIL", kEncode, "Msg.C2S_DELETE_EMAIL"},
    {"DeserializeS2C_DELETE_EMAIL_END", kDecode, "Msg.S2C_DELETE_EMAIL_END"},
    {"SerializeC2S_CANCEL_MATCH", kEncode, "Msg.C2S_CANCEL_MATCH"},
    {"DeserializeS2C_CANCEL_MATCH", kDecode, "Msg.S2C_CANCEL_MATCH"},
    {"SerializeC2S_UPDATE_ROOM_BATTLETIME", kEncode, "Msg.C2S_UPDATE_ROOM_BATTLETIME"},
    {"DeserializeS2C_UPDATE_ROOM_BATTLETIME", kDecode, "Msg.S2C_UPDATE_ROOM_BATTLETIME"},
    {"SerializeC2S_TOURIST_UPDATE_TYPE", kEncode, "Msg.C2S_TOURIST_UPDATE_TYPE"},
    {"DeserializeS2C_TOURIST_UPDATE_RESULT", kDecode, "Msg.S2C_TOURIST_UPDATE_RESULT"},
    {"DeserializeS2C_START_FR_BATTLE", kDecode, "Msg.S2C_START_FR_BATTLE"},
    {"SerializeC2S_CHANGE_ROLEPLAYER", kEncode, "Msg.C2S_CHANGE_ROLEPLAYER"},
    {"DeserializeS2C_CHANGE_ROLEPLAYER", kDecode, "Msg.S2C_CHANGE_ROLEPLAYER"},
    {"SerializeC2S_CHANGE_CURRENTPAGE", kEncode, "Msg.C2S_CHANGE_CURRENTPAGE"},
    {"DeserializeS2C_CHANGE_CURRENTPAGE", kDecode, "Msg.S2C_CHANGE_CURRENTPAGE"},
    {"SerializeC2S_CHAT", kEncode, "Msg.C2S_CHAT"},
    {"DeserializeS2C_CHAT", kDecode, "Msg.S2C_CHAT"},
    {"DeserializeS2C_CHAT_PUSH", kDecode, "Msg.S2C_CHAT_PUSH"},
    {"SerializeC2S_CHANGE_BATTLEROOMINFO", kEncode, "Msg.C2S_CHANGE_BATTLEROOMINFO"},
    {"DeserializeS2C_CHANGE_BATTLEROOMINFO", kDecode, "Msg.S2C_CHANGE_BATTLEROOMINFO"},
    {"SerializeC2S_BUY_HERO", kEncode, "Msg.C2S_BUY_HERO"},
    {"DeserializeS2C_BUY_HERO", kDecode, "Msg.S2C_BUY_HERO"},
};

// Upvalue 1 is the light userdata that RegisterCodecEntryPoints stored, so this works only inside
// a closure made there. Lua neither owns nor frees what the pointer refers to; the descriptor
// belongs to the generated pool, which lasts as long as the program.
const Descriptor& DescriptorAt(lua_State* L) {
  return *static_cast<const Descriptor*>(lua_touserdata(L, lua_upvalueindex(1)));
}

std::string BadArgument(lua_State* L, const std::string& expected) {
  return std::string("bad argument #1 to '") + lua_tostring(L, lua_upvalueindex(2)) + "' (" + expected +
         " expected, got " + TypeNameAt(L, 1) + ")";
}

// For errors the codec itself reports, when the argument was of the right type: the full function
// name, a colon and the codec's reason.
std::string Failed(lua_State* L, const std::string& why) {
  return std::string(lua_tostring(L, lua_upvalueindex(2))) + ": " + why;
}

// Runs for each kEncode row, whatever the row's name says. Called with nil or with no argument it
// returns nil instead of raising an error, so a script can pass on an absent message. Otherwise it
// returns one string or raises an error.
int Encode(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  {
    // The inner block holds every C++ object of this function, so that all of them are destroyed
    // before lua_error below. Declaring a std::string outside it would leave its memory unreleased
    // when Lua leaves by a long jump.
    const Descriptor& desc = DescriptorAt(L);
    const Message* msg = ToMessage(L, 1);
    std::string error;
    // Types are compared by descriptor address, which is enough because a pool holds a single
    // descriptor per type. A message built from another pool is refused even if its full name is
    // the same. The null test has to come first, as the second half dereferences msg.
    if (msg == nullptr || msg->GetDescriptor() != &desc) {
      error = BadArgument(L, desc.full_name());
    } else {
      std::string bytes;
      const CodecStatus status = MessageCodec::Encode(*msg, bytes);
      if (status.ok()) {
        // The length is passed explicitly because encoded bytes may contain zeros, at which a C
        // string would end. Lua makes its own copy, so `bytes` may go when the function returns.
        lua_pushlstring(L, bytes.data(), bytes.size());
        return 1;
      }
      error = Failed(L, status.error);
    }
    PushError(L, error);
  }
  // Raises the value on top of the stack, which PushError has to have left there. The call never
  // returns; the `return` only satisfies the function's signature.
  return lua_error(L);
}

// Runs for each kDecode row and mirrors Encode: nil or no argument gives nil, a string gives a new
// message object, anything else raises an error. An empty string is not treated like nil; it goes
// to the codec as a message of zero bytes.
int Decode(lua_State* L) {
  if (lua_isnoneornil(L, 1)) {
    lua_pushnil(L);
    return 1;
  }
  {
    std::string error;
    // The exact type is asked for because lua_isstring also accepts numbers, and lua_tolstring
    // would then turn the number 12 into the text "12" and have it decoded as wire bytes.
    if (lua_type(L, 1) != LUA_TSTRING) {
      error = BadArgument(L, "string");
    } else {
      const Descriptor& desc = DescriptorAt(L);
      size_t size = 0;
      // `data` points into Lua's own string, not a copy. It stays valid here because the string
      // remains at stack index 1 for the whole call.
      const char* data = lua_tolstring(L, 1, &size);
      // The prototype is the factory's shared default instance and must not be changed, so New()
      // makes a separate message for this call, owned by the shared_ptr from the start.
      std::shared_ptr<Message> msg(
          google::protobuf::MessageFactory::generated_factory()->GetPrototype(&desc)->New());
      const CodecStatus status = MessageCodec::Decode(std::string_view(data, size), *msg);
      if (status.ok()) {
        // Hands this function's reference over to the Lua object. It happens only after a
        // successful decode; on failure the partly filled message is destroyed with the block and
        // the script never sees it.
        PushMessage(L, std::move(msg));
        return 1;
      }
      error = Failed(L, status.error);
    }
    PushError(L, error);
  }
  return lua_error(L);
}

}  // namespace

// A view of the static table, so it stays valid for the whole program and costs no copy. Its order
// is that of the rows above.
std::span<const EntryPoint> CodecEntryPoints() noexcept { return kEntryPoints; }

// Adds to Corvane and Corvane.Util where they are already tables, keeping their other fields; a
// value of another type under either name is replaced by a new table. Running it again on the same
// state just overwrites the functions with equal ones. The Lua stack ends at the height it started
// from.
void RegisterCodecEntryPoints(lua_State* L) {
  lua_getglobal(L, "Corvane");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    // lua_setglobal pops the value it stores, so a second reference is pushed first and the table
    // stays on the stack for the steps below.
    lua_pushvalue(L, -1);
    lua_setglobal(L, "Corvane");
  }
  lua_getfield(L, -1, "Util");
  if (!lua_istable(L, -1)) {
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    // With the duplicate on top the stack is Corvane, Util, Util, which puts Corvane at -3. After
    // the pop, Util is on top and Corvane just under it, as the loop expects.
    lua_setfield(L, -3, "Util");
  }
  for (const EntryPoint& entry : kEntryPoints) {
    // The look-up takes the full name with its package, such as "Msg.MC2S", and finds only types
    // whose generated code is linked into the program.
    const Descriptor* desc =
        google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(entry.type));
    // A misspelt type in a row gives null. With asserts enabled that stops the program at
    // registration, not at a script's first call of the function.
    assert(desc != nullptr && "every message type of the entry points is linked in");
    // The prefixed name serves error texts only; the table key set below is the bare name.
    const std::string name = "Corvane.Util." + std::string(entry.name);
    // Push order decides the upvalue numbers: the descriptor becomes 1, the name 2, as
    // DescriptorAt and the error helpers read them. The const_cast is needed because Lua takes a
    // plain void*; DescriptorAt puts the const back.
    lua_pushlightuserdata(L, const_cast<Descriptor*>(desc));
    lua_pushlstring(L, name.data(), name.size());
    // Pops both upvalues and leaves the closure in their place. The row "DeserializeBS2C", for
    // example, becomes Decode bound to BattleMsg.BC2S.
    lua_pushcclosure(L, entry.direction == kEncode ? &Encode : &Decode, 2);
    // The closure is on top, so Util is at -2. Storing pops the closure, and each round starts
    // with the same stack.
    lua_setfield(L, -2, std::string(entry.name).c_str());
  }
  lua_pop(L, 2);
}

}  // namespace Corvane::luamsg
