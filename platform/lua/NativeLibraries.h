#pragma once
// The native script libraries, opened into package.loaded under their names so that scripts
// require them: "pb", "sproto.core", "protobuf.c", "lpeg", "bit", "socket.core" in that order, then
// "cjson" and "cjson.safe". lpeg, socket.core and cjson are Debian's Lua 5.1 modules (linked in);
// bit is LuaJIT's. Returns false (and logs) when one fails to open; the others are still opened.
#include "platform/lua/LuaState.h"

namespace lua {

bool OpenNativeLibraries(LuaState& state);

}  // namespace lua
