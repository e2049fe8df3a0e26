#pragma once
// Exposes the network layer to the scripts: the lobby and battle connections (with Instance, on the
// persistent object "NetWorkSocketManager"), the socket and in-match event buses with script
// functions as handlers, the script socket path (NetworkManager, ByteBuffer), the HTTP manager and
// its result record, the ping display, NotiConst, PackCodec, CallBack, DisPatcherCommonClass and
// the message classes with their codec entry points. Generic bases are named after the generic and
// its arguments joined by "_" (NetWorkSocketBase_RoomNetWorkSocket_Msg_MS2C), as script names hold
// no brackets. Runs after the framework's classes (Behaviour, Manager) are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindNetworkClasses(::lua::LuaState& state);

}  // namespace Corvane
