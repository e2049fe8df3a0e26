#pragma once
// Open functions of the protocol libraries "pb", "sproto.core" and "protobuf.c".
#include <lua.hpp>

namespace lua {

int OpenPb(lua_State* L);
int OpenSprotoCore(lua_State* L);
int OpenProtobufC(lua_State* L);

}  // namespace lua
