// Stored JSON text as scripts read it, through "cjson.safe" in a script state: decoding arbitrary
// text gives a value or nil, and a value that encodes gives text that decodes again. (cjson is
// Debian's build, not instrumented: the fuzzer finds its crashes but is not guided inside it.)
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <lua.hpp>

#include "platform/lua/LuaState.h"
#include "platform/lua/NativeLibraries.h"

namespace {

constexpr const char* kRoundTrip = R"(
  local json = require('cjson.safe')
  return function(text)
    local value = json.decode(text)
    if value == nil then return true end
    local encoded = json.encode(value)
    return encoded == nil or json.decode(encoded) ~= nil
  end
)";

struct Harness {
  lua::LuaState state;
  int roundTrip = LUA_NOREF;

  Harness() {
    if (!lua::OpenNativeLibraries(state) || luaL_dostring(state.Raw(), kRoundTrip) != 0) std::abort();
    roundTrip = luaL_ref(state.Raw(), LUA_REGISTRYINDEX);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Closed at exit, before the leak check: the checker cannot see into the script heap, which
  // holds cjson's buffers.
  static Harness harness;
  lua_State* L = harness.state.Raw();
  lua_rawgeti(L, LUA_REGISTRYINDEX, harness.roundTrip);
  lua_pushlstring(L, reinterpret_cast<const char*>(data), size);
  if (lua_pcall(L, 1, 1, 0) != 0 || !lua_toboolean(L, -1)) std::abort();
  lua_settop(L, 0);
  return 0;
}
