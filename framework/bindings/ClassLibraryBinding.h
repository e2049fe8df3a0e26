#pragma once
// The class library's general types as scripts see them, under "System": Object, String, Type,
// Enum, Delegate, Array, DateTime, List, Dictionary and KeyValuePair. They keep the class library's
// conventions where they differ from Lua's: indices start at 0 and a search that finds nothing
// answers -1. Strings, arrays, lists and dictionaries are Lua values underneath (a list is a Lua
// object of its own, an array a Lua array table), so native members that take or give lists still
// take and give plain tables.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindClassLibrary(::lua::LuaState& state);

}  // namespace Corvane
