#include "platform/lua/Class.h"

#include <algorithm>
#include <type_traits>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace lua::detail {

void MarkBoxMetatable(lua_State* L, int index);  // LuaCore.cpp

namespace {

int BoundGc(lua_State* L) {
  auto** slot = static_cast<BoundBase**>(lua_touserdata(L, 1));
  delete *slot;
  *slot = nullptr;
  return 0;
}

int BoxGc(lua_State* L) {
  auto* box = static_cast<ObjectBox*>(lua_touserdata(L, 1));
  box->~ObjectBox();
  // Left as an empty box: a weak cache entry may still name this userdata until the next cycle.
  new (box) ObjectBox{};
  return 0;
}

int BoxToString(lua_State* L) {
  const ObjectBox* box = ToBox(L, 1);
  if (box == nullptr || box->Dead()) {
    const std::string name = TypeNameAt(L, 1);
    lua_pushlstring(L, name.data(), name.size());
  } else {
    lua_pushfstring(L, "%s: %p", box->cls->name.c_str(), box->ptr);
  }
  return 1;
}

// obj.key: methods first, then property getters; unknown keys read as nil.
int ObjIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) return 1;
  lua_pop(L, 1);
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(2));
  if (lua_isnil(L, -1)) return 1;
  lua_pushvalue(L, 1);
  lua_call(L, 1, 1);
  return 1;
}

// obj.key = value: through the property setter; anything else is an error.
int ObjNewIndex(lua_State* L) {
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(1));
  if (!lua_isnil(L, -1)) {
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 3);
    lua_call(L, 2, 0);
    return 0;
  }
  lua_pushvalue(L, 2);
  lua_gettable(L, lua_upvalueindex(2));
  const bool readOnly = !lua_isnil(L, -1);
  const char* key = lua_isstring(L, 2) != 0 ? lua_tostring(L, 2) : luaL_typename(L, 2);
  return readOnly ? luaL_error(L, "property '%s' of %s is read-only", key, lua_tostring(L, lua_upvalueindex(3)))
                  : luaL_error(L, "%s has no member '%s'", lua_tostring(L, lua_upvalueindex(3)), key);
}

const ClassInfo* ClassUpvalue(lua_State* L) {
  return static_cast<const ClassInfo*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Class.key after a raw miss: static property getters, then the methods (Class.Method(obj, ...) is
// obj:Method(...)), then the base class's table.
int StaticIndex(lua_State* L) {
  const ClassInfo* cls = ClassUpvalue(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->staticGetters);
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);
  if (!lua_isnil(L, -1)) {
    lua_call(L, 0, 1);
    return 1;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->methods);
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);
  if (!lua_isnil(L, -1) || cls->base == nullptr) return 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->base->classTable);
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);
  return 1;
}

// Class.key = value after a raw miss: static property setters; a getter alone is read-only;
// other keys are stored in the table as scripts expect of a table.
int StaticNewIndex(lua_State* L) {
  const ClassInfo* cls = ClassUpvalue(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->staticSetters);
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);
  if (!lua_isnil(L, -1)) {
    lua_pushvalue(L, 3);
    lua_call(L, 1, 0);
    return 0;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->staticGetters);
  lua_pushvalue(L, 2);
  lua_gettable(L, -2);
  if (!lua_isnil(L, -1)) {
    const char* key = lua_isstring(L, 2) != 0 ? lua_tostring(L, 2) : luaL_typename(L, 2);
    return luaL_error(L, "property '%s' of %s is read-only", key, cls->name.c_str());
  }
  lua_settop(L, 3);
  lua_rawset(L, 1);
  return 0;
}

int NewRef(lua_State* L) {
  lua_newtable(L);
  return luaL_ref(L, LUA_REGISTRYINDEX);
}

// Makes table `derived` fall back to table `base` (both registry references).
void Chain(lua_State* L, int derived, int base) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, derived);
  lua_createtable(L, 0, 1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, base);
  lua_setfield(L, -2, "__index");
  lua_setmetatable(L, -2);
  lua_pop(L, 1);
}

// Pushes the table at a dotted path below the globals. With `create`, missing parts (or parts that
// are no table) become new tables; without, nothing is pushed and false is returned for them.
bool PushPath(lua_State* L, std::string_view path, bool create = true) {
  lua_pushvalue(L, LUA_GLOBALSINDEX);
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t dot = std::min(path.find('.', start), path.size());
    const std::string_view part = path.substr(start, dot - start);
    lua_pushlstring(L, part.data(), part.size());
    lua_rawget(L, -2);
    if (!lua_istable(L, -1)) {
      lua_pop(L, 1);
      if (!create) {
        lua_pop(L, 1);
        return false;
      }
      lua_newtable(L);
      lua_pushlstring(L, part.data(), part.size());
      lua_pushvalue(L, -2);
      lua_rawset(L, -4);
    }
    lua_remove(L, -2);
    start = dot + 1;
  }
  return true;
}

}  // namespace

void PushArgError(lua_State* L, const BoundBase& bound, int index, const std::string& expected) {
  const std::string got = TypeNameAt(L, index);
  const std::string message =
      bound.method && index == 1
          ? fmt::format("bad self to '{}' ({} expected, got {})", bound.name, expected, got)
          : fmt::format("bad argument #{} to '{}' ({} expected, got {})", bound.method ? index - 1 : index,
                        bound.name, expected, got);
  luaL_where(L, 1);
  lua_pushlstring(L, message.data(), message.size());
  lua_concat(L, 2);
}

void PushBound(lua_State* L, std::unique_ptr<BoundBase> bound, lua_CFunction thunk) {
  auto** slot = static_cast<BoundBase**>(lua_newuserdata(L, sizeof(BoundBase*)));
  *slot = bound.release();
  if (luaL_newmetatable(L, "corvane.bound") != 0) {
    lua_pushcfunction(L, &BoundGc);
    lua_setfield(L, -2, "__gc");
  }
  lua_setmetatable(L, -2);
  lua_pushcclosure(L, thunk, 1);
}

ClassInfo* NewClass(lua_State* L, std::string_view name, std::type_index type) {
  Core* core = CoreOf(L);
  auto& entry = core->classes[type];
  if (entry) return entry.get();  // registered before: add to it
  entry = std::make_unique<ClassInfo>();
  ClassInfo* cls = entry.get();
  cls->name = std::string(name);
  cls->type = type;
  cls->methods = NewRef(L);
  cls->getters = NewRef(L);
  cls->setters = NewRef(L);
  cls->staticGetters = NewRef(L);
  cls->staticSetters = NewRef(L);

  lua_newtable(L);
  MarkBoxMetatable(L, -1);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->methods);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->getters);
  lua_pushcclosure(L, &ObjIndex, 2);
  lua_setfield(L, -2, "__index");
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->setters);
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->getters);
  lua_pushlstring(L, cls->name.data(), cls->name.size());
  lua_pushcclosure(L, &ObjNewIndex, 3);
  lua_setfield(L, -2, "__newindex");
  lua_pushcfunction(L, &BoxGc);
  lua_setfield(L, -2, "__gc");
  lua_pushcfunction(L, &BoxToString);
  lua_setfield(L, -2, "__tostring");
  cls->metatable = luaL_ref(L, LUA_REGISTRYINDEX);

  // A table already at the name (made for a nested name registered first) becomes the class table.
  PushPath(L, name);
  lua_createtable(L, 0, 2);
  lua_pushlightuserdata(L, cls);
  lua_pushcclosure(L, &StaticIndex, 1);
  lua_setfield(L, -2, "__index");
  lua_pushlightuserdata(L, cls);
  lua_pushcclosure(L, &StaticNewIndex, 1);
  lua_setfield(L, -2, "__newindex");
  lua_setmetatable(L, -2);
  cls->classTable = luaL_ref(L, LUA_REGISTRYINDEX);
  return cls;
}

void SetBase(lua_State* L, ClassInfo* cls, const ClassInfo* base, void* (*toBase)(void*)) {
  if (base == nullptr) {
    // A binding step registered out of order: the class works, without its base's members.
    spdlog::error("class {}: its base class is not registered; registered without it", cls->name);
    return;
  }
  cls->base = base;
  cls->toBase = toBase;
  if (cls->makeGuard == nullptr) {
    cls->guardType = base->guardType;
    cls->makeGuard = base->makeGuard;
    cls->alive = base->alive;
  }
  Chain(L, cls->methods, base->methods);
  Chain(L, cls->getters, base->getters);
  Chain(L, cls->setters, base->setters);
  Chain(L, cls->staticGetters, base->staticGetters);
  Chain(L, cls->staticSetters, base->staticSetters);
}

void AddMember(lua_State* L, const ClassInfo* cls, Slot slot, std::string_view name) {
  int table = cls->classTable;
  switch (slot) {
    case Slot::kMethod: table = cls->methods; break;
    case Slot::kGetter: table = cls->getters; break;
    case Slot::kSetter: table = cls->setters; break;
    case Slot::kStatic: table = cls->classTable; break;
    case Slot::kStaticGetter: table = cls->staticGetters; break;
    case Slot::kStaticSetter: table = cls->staticSetters; break;
    case Slot::kMeta: table = cls->metatable; break;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, table);
  lua_pushlstring(L, name.data(), name.size());
  lua_pushvalue(L, -3);
  lua_rawset(L, -3);
  lua_pop(L, 2);
}

}  // namespace lua::detail

namespace lua {

namespace {

template <class V>
void SetFields(LuaState& state, std::string_view name, const std::vector<std::pair<std::string, V>>& values) {
  lua_State* L = state.Raw();
  detail::PushPath(L, name);
  for (const auto& [member, value] : values) {
    lua_pushlstring(L, member.data(), member.size());
    if constexpr (std::is_same_v<V, double>) {
      lua_pushnumber(L, value);
    } else {
      lua_pushlstring(L, value.data(), value.size());
    }
    lua_rawset(L, -3);
  }
  lua_pop(L, 1);
}

const ClassInfo* ClassNamed(lua_State* L, std::string_view name) {
  for (const auto& [type, info] : detail::CoreOf(L)->classes)
    if (info->name == name) return info.get();
  return nullptr;
}

// A raw field of the registry table `ref`, or (for chained tables) of the tables it falls back to.
bool InTable(lua_State* L, int ref, std::string_view member, bool raw) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
  lua_pushlstring(L, member.data(), member.size());
  if (raw) {
    lua_rawget(L, -2);
  } else {
    lua_gettable(L, -2);  // member tables fall back to their base's through plain __index tables
  }
  const bool found = !lua_isnil(L, -1);
  lua_pop(L, 2);
  return found;
}

}  // namespace

void RegisterEnum(LuaState& state, std::string_view name, const std::vector<std::pair<std::string, double>>& values) {
  SetFields(state, name, values);
}

void RegisterConstants(LuaState& state, std::string_view name,
                       const std::vector<std::pair<std::string, std::string>>& values) {
  SetFields(state, name, values);
}

bool HasMember(LuaState& state, std::string_view path, std::string_view member) {
  lua_State* L = state.Raw();
  if (const ClassInfo* cls = ClassNamed(L, path)) {
    for (const ClassInfo* c = cls; c != nullptr; c = c->base)
      if (InTable(L, c->classTable, member, true)) return true;
    return InTable(L, cls->staticGetters, member, false) || InTable(L, cls->methods, member, false) ||
           InTable(L, cls->getters, member, false);
  }
  if (!detail::PushPath(L, path, false)) return false;
  lua_pushlstring(L, member.data(), member.size());
  lua_rawget(L, -2);
  const bool found = !lua_isnil(L, -1);
  lua_pop(L, 2);
  return found;
}

bool HasTable(LuaState& state, std::string_view path) {
  lua_State* L = state.Raw();
  if (ClassNamed(L, path) != nullptr) return true;
  if (!detail::PushPath(L, path, false)) return false;
  lua_pop(L, 1);
  return true;
}

}  // namespace lua
