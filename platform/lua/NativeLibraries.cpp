/*
 * Runs the open function of each native library and files its result in package.loaded, where a
 * later require finds it without searching.
 */
#include "platform/lua/NativeLibraries.h"

#include <spdlog/spdlog.h>

#include "platform/lua/ProtoModules.h"

extern "C" {
int luaopen_lpeg(lua_State* L);
int luaopen_socket_core(lua_State* L);
int luaopen_cjson(lua_State* L);
int luaopen_cjson_safe(lua_State* L);
}

namespace lua {
namespace {

// Calls `open` protected and stores what it returns in package.loaded[name].
bool Open(lua_State* L, const char* name, lua_CFunction open) {
  lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
  lua_pushcfunction(L, open);
  lua_pushstring(L, name);
  if (lua_pcall(L, 1, 1, 0) != 0) {
    spdlog::error("cannot open native library {}: {}", name, lua_tostring(L, -1));
    // Drops the error message and the _LOADED table, leaving the stack as it was.
    lua_pop(L, 2);
    return false;
  }
  // A nil result is recorded as true, as require does, because a nil entry would count as not
  // loaded.
  if (lua_isnil(L, -1)) {
    lua_pop(L, 1);
    lua_pushboolean(L, 1);
  }
  lua_setfield(L, -2, name);
  lua_pop(L, 1);
  return true;
}

}  // namespace

bool OpenNativeLibraries(LuaState& state) {
  lua_State* L = state.Raw();
  const struct {
    const char* name;
    lua_CFunction open;
  } libraries[] = {
      {"pb", &OpenPb},
      {"sproto.core", &OpenSprotoCore},
      {"protobuf.c", &OpenProtobufC},
      {"lpeg", &luaopen_lpeg},
      {"bit", &luaopen_bit},
      {"socket.core", &luaopen_socket_core},
      {"cjson", &luaopen_cjson},
      {"cjson.safe", &luaopen_cjson_safe},
  };
  bool ok = true;
  // Open stands left of && so that an earlier failure does not skip it.
  for (const auto& library : libraries) ok = Open(L, library.name, library.open) && ok;
  return ok;
}

}  // namespace lua
