#pragma once
// Makes the lobby and battle message sets usable from scripts, in one call at script-state start
// (after the native libraries are opened, before any script runs):
// - a class table with `New` at each exposed message's full name (`Msg.C2S_LOGIN.New()`,
//   `BattleMsg.FrameAction.New()`, the client envelopes `Msg.MC2S`, `BattleMsg.BC2S`), see
//   MessageObject.h for what the objects do;
// - the enumerations and id tables as tables of numbers by member name (`Msg.MatchType`,
//   `Msg.PlayerState`, `Msg.ChatChannelType`, `Msg.MatchRoomState`, `MsgType.Enums`,
//   `BattleMsgType.Enums`);
// - the encode / decode entry points on `Corvane.Util` (CodecEntryPoints.h);
// - the libraries "pb" and "protobuf.c" in package.loaded (MessageTableLibrary.h), in place of
//   whatever was opened under those names.
// Records and messages that scripts never build get no class table, but read as objects like any
// other when they arrive inside a message.
#include <lua.hpp>

namespace Corvane {

void RegisterScriptMessages(lua_State* L);

}  // namespace Corvane
