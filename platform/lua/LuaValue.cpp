/*
 * Moves values between C++ and the Lua stack in both directions and renders them as text. Reading
 * picks the LuaValue alternative from the Lua type, and pushing visits the alternative that is
 * held. Native objects travel in userdata boxes: FromBox copies a box's pointer, class and
 * lifetime fields into a handle, and Push makes a box from a handle, first looking up a registered
 * class when the handle came from C++.
 */
#include "platform/lua/LuaValue.h"

#include <charconv>

#include <spdlog/spdlog.h>

#include "platform/lua/Stack.h"

namespace lua {
namespace detail {
std::string ClassNameOf(lua_State* L, std::type_index type) {
  const Core* core = CoreOf(L);
  const auto it = core->classes.find(type);
  return it == core->classes.end() ? "native object" : it->second->name;
}
}  // namespace detail

// dynPtr_ and dynType_ stay unset, because a known cls_ takes precedence over them in Push and As.
// Copying guard_ and alive_ lets IsNull notice an object destroyed after the read.
NativeObject NativeObject::FromBox(const detail::ObjectBox& box) {
  NativeObject o;
  o.ptr_ = box.ptr;
  o.cls_ = box.cls;
  o.type_ = box.cls->type;
  o.owner_ = box.owner;
  o.guard_ = box.guard;
  o.alive_ = box.alive;
  return o;
}

void NativeObject::Push(lua_State* L) const {
  if (IsNull()) {
    lua_pushnil(L);
    return;
  }
  const ClassInfo* cls = cls_;
  void* ptr = ptr_;
  if (cls == nullptr) {
    const auto& classes = detail::CoreOf(L)->classes;
    // The most derived type goes with dynPtr_, since a base's address can differ from the whole
    // object's. A Derived borrowed as Base goes out as Derived when that is registered, otherwise
    // as Base with ptr_.
    if (dynPtr_ != nullptr) {
      if (const auto it = classes.find(dynType_); it != classes.end()) {
        cls = it->second.get();
        ptr = dynPtr_;
      }
    }
    if (cls == nullptr) {
      if (const auto it = classes.find(type_); it != classes.end()) cls = it->second.get();
    }
  }
  if (cls == nullptr) {
    spdlog::error("native class {} is not registered with the script state; passed as nil", type_.name());
    lua_pushnil(L);
    return;
  }
  detail::PushBox(L, cls, ptr, owner_, guard_, alive_);
}

std::string LuaValue::ToText() const {
  struct Visitor {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(double d) const {
      // The shortest form of a double needs at most 24 characters, so to_chars cannot run out of
      // room.
      char buffer[32];
      const auto end = std::to_chars(buffer, buffer + sizeof buffer, d).ptr;
      return std::string(buffer, end);
    }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(const LuaFunction&) const { return "function"; }
    std::string operator()(const LuaTable&) const { return "table"; }
    std::string operator()(const NativeObject& o) const {
      return o.Class() != nullptr ? o.Class()->name : std::string("object");
    }
  };
  return std::visit(Visitor{}, v_);
}

void LuaValue::Push(lua_State* L) const {
  struct Visitor {
    lua_State* L;
    void operator()(std::monostate) const { lua_pushnil(L); }
    void operator()(bool b) const { lua_pushboolean(L, b ? 1 : 0); }
    void operator()(double d) const { lua_pushnumber(L, d); }
    void operator()(const std::string& s) const { lua_pushlstring(L, s.data(), s.size()); }
    void operator()(const LuaFunction& f) const { f.Push(L); }
    void operator()(const LuaTable& t) const { t.Push(L); }
    void operator()(const NativeObject& o) const { o.Push(L); }
  };
  std::visit(Visitor{L}, v_);
}

LuaValue LuaValue::FromStack(lua_State* L, int index) {
  switch (lua_type(L, index)) {
    case LUA_TBOOLEAN:
      return LuaValue(lua_toboolean(L, index) != 0);
    case LUA_TNUMBER:
      return LuaValue(static_cast<double>(lua_tonumber(L, index)));
    // The value is already a string, so lua_tolstring converts nothing in place, and the length
    // keeps embedded zero bytes.
    case LUA_TSTRING: {
      std::size_t n = 0;
      const char* s = lua_tolstring(L, index, &n);
      return LuaValue(std::string(s, n));
    }
    case LUA_TTABLE:
      return LuaValue(LuaTable(L, index));
    case LUA_TFUNCTION:
      return LuaValue(LuaFunction(L, index));
    case LUA_TUSERDATA:
      if (const detail::ObjectBox* box = detail::ToBox(L, index)) return LuaValue(NativeObject::FromBox(*box));
      // Userdata without a box reads as nil, as do threads and light userdata below.
      return LuaValue();
    default:
      return LuaValue();
  }
}

}  // namespace lua
