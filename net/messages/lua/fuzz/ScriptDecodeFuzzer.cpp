// The scripts' decoders over arbitrary bytes, in a script state started as the client starts it:
// the first two bytes (little-endian) pick the decoder (DecodeEntries.h), the rest is its input.
// - A Deserialize entry point either raises a script error or gives a message object whose every
//   field reads as a script reads it (msg.field, list.Count, list[i], into nested messages).
// - pb.decode either raises or gives a table that, encoded and decoded again, encodes to the same
//   bytes (an encode may refuse it: a required enum never sent holds 0).
// Nothing may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <lua.hpp>

#include "net/messages/lua/MessageObject.h"
#include "net/messages/lua/ScriptMessages.h"
#include "net/messages/lua/fuzz/DecodeEntries.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/NativeLibraries.h"

namespace {

using google::protobuf::FieldDescriptor;

constexpr int kMaxDepth = 16;

// Reads every field of the message object at `index`, nested messages that hold a value included.
void ReadFields(lua_State* L, int index, int depth) {
  const google::protobuf::Message* msg = Corvane::luamsg::ToMessage(L, index);
  if (msg == nullptr || depth > kMaxDepth || !lua_checkstack(L, 8)) return;
  const auto& desc = *msg->GetDescriptor();
  const auto& refl = *msg->GetReflection();
  for (int f = 0; f < desc.field_count(); ++f) {
    const FieldDescriptor& field = *desc.field(f);
    const bool nested = field.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    lua_getfield(L, index, field.name().c_str());
    const int value = lua_gettop(L);
    if (field.is_repeated()) {
      lua_getfield(L, value, "Count");
      const auto count = static_cast<int>(lua_tointeger(L, -1));
      lua_pop(L, 1);
      if (count != refl.FieldSize(*msg, &field)) std::abort();
      for (int i = 0; i < count; ++i) {
        lua_pushinteger(L, i);
        lua_gettable(L, value);
        if (nested) ReadFields(L, lua_gettop(L), depth + 1);
        lua_pop(L, 1);
      }
    } else if (nested && refl.HasField(*msg, &field)) {
      ReadFields(L, value, depth + 1);
    }
    lua_pop(L, 1);
  }
}

int ReadAllFields(lua_State* L) {
  ReadFields(L, 1, 0);
  return 0;
}

// pb.decode, then the round trip; false when the round trip breaks.
constexpr const char* kPbRoundTrip = R"(
  local pb = require('pb')
  return function(type, bytes)
    local decoded, t = pcall(pb.decode, type, bytes)
    if not decoded then return true end
    local encoded, b1 = pcall(pb.encode, type, t)
    if not encoded then return true end
    local b2 = pb.encode(type, pb.decode(type, b1))
    return b1 == b2
  end
)";

struct Harness {
  lua::LuaState state;
  std::vector<Corvane::fuzz::DecodeEntry> entries = Corvane::fuzz::DecodeEntries();
  int roundTrip = LUA_NOREF;  // registry reference of the pb round trip

  Harness() {
    if (!lua::OpenNativeLibraries(state)) std::abort();
    Corvane::RegisterScriptMessages(state.Raw());
    lua_State* L = state.Raw();
    if (luaL_dostring(L, kPbRoundTrip) != 0) std::abort();
    roundTrip = luaL_ref(L, LUA_REGISTRYINDEX);
  }

  void Run(const Corvane::fuzz::DecodeEntry& entry, const std::uint8_t* bytes, std::size_t size) {
    lua_State* L = state.Raw();
    const int top = lua_gettop(L);
    if (entry.function.empty()) {
      lua_rawgeti(L, LUA_REGISTRYINDEX, roundTrip);
      lua_pushlstring(L, entry.type.c_str(), entry.type.size());
      lua_pushlstring(L, reinterpret_cast<const char*>(bytes), size);
      // The round trip raises only when a table it encoded fails to decode.
      if (lua_pcall(L, 2, 1, 0) != 0 || !lua_toboolean(L, -1)) std::abort();
    } else {
      lua_getglobal(L, "Corvane");
      lua_getfield(L, -1, "Util");
      lua_getfield(L, -1, entry.function.c_str());
      lua_pushlstring(L, reinterpret_cast<const char*>(bytes), size);
      if (lua_pcall(L, 1, 1, 0) == 0) {
        lua_pushcfunction(L, &ReadAllFields);
        lua_insert(L, -2);
        if (lua_pcall(L, 1, 0, 0) != 0) std::abort();  // a decoded message's fields always read
      }
    }
    lua_settop(L, top);
    // The leak checker cannot see into the script heap, so a message the scripts still hold would
    // read as leaked: collect this input's garbage before the check.
    lua_gc(L, LUA_GCCOLLECT, 0);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;  // closed at exit, before the leak check, for the same reason
  if (size < 2) return 0;
  const std::size_t pick = (data[0] | (data[1] << 8)) % harness.entries.size();
  harness.Run(harness.entries[pick], data + 2, size - 2);
  return 0;
}
