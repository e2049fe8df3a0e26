#pragma once
// The script libraries "pb" and "protobuf.c": messages as plain Lua tables, by message name.
//   encode(typeName, table) -> bytes    keys are field names; lists are arrays (1..n); nested
//                                       messages are tables; enums are member numbers
//   decode(typeName, bytes) -> table    the fields that hold a value, in the same form
// typeName is a full name of the lobby or battle set ("Msg.C2S_LOGIN", "BattleMsg.BC2S"). Bytes
// follow the same wire rules as the message objects' entry points. A wrong name or value, a failed
// encode and malformed bytes raise a script error that says why. Main thread.
#include <lua.hpp>

namespace Corvane::luamsg {

// Pushes a new table holding the library's functions (a module loader's result).
int OpenMessageTableLibrary(lua_State* L);

}  // namespace Corvane::luamsg
