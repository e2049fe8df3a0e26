/*
 * Builds placeholder modules: an empty table whose metatable answers a field read with a function
 * that raises an error, and raises the same error when the module itself is called.
 */
#include "platform/lua/ProtoModules.h"

namespace lua {
namespace {

// Not built yet: the module exists so that require succeeds, and every use of it fails clearly.
int Unavailable(lua_State* L) {
  // Upvalue 1 is the library and upvalue 2 the name that was used, so calling pb.encode reports
  // "pb.encode" and blames 'pb'.
  return luaL_error(L, "%s: the native library '%s' is not available in this build",
                    lua_tostring(L, lua_upvalueindex(2)), lua_tostring(L, lua_upvalueindex(1)));
}

int StubIndex(lua_State* L) {
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_pushfstring(L, "%s.%s", lua_tostring(L, lua_upvalueindex(1)), luaL_optstring(L, 2, "?"));
  // The error waits until this closure is called, so a script may fetch pb.encode while loading.
  lua_pushcclosure(L, &Unavailable, 2);
  return 1;
}

int OpenStub(lua_State* L, const char* name) {
  lua_newtable(L);
  lua_createtable(L, 0, 2);
  lua_pushstring(L, name);
  lua_pushcclosure(L, &StubIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushstring(L, name);
  lua_pushstring(L, name);
  lua_pushcclosure(L, &Unavailable, 2);
  lua_setfield(L, -2, "__call");
  lua_setmetatable(L, -2);
  return 1;
}

}  // namespace

int OpenPb(lua_State* L) { return OpenStub(L, "pb"); }
int OpenSprotoCore(lua_State* L) { return OpenStub(L, "sproto.core"); }
int OpenProtobufC(lua_State* L) { return OpenStub(L, "protobuf.c"); }

}  // namespace lua
