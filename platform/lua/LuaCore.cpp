/*
 * Wraps native pointers in Lua userdata and recognises them again when scripts pass them back. A
 * per-state cache maps an address to its userdata, so PushBox can hand out the existing object
 * when it still fits, or build a new box and record it. Recognition rests on a marker in the
 * metatable, which ToBox checks before it reads the userdata as an ObjectBox.
 */
#include "platform/lua/LuaCore.h"

namespace lua::detail {
namespace {
// Address used as the key that marks the metatables of our object boxes.
const char kBoxMarker = 0;
}  // namespace

Core* CoreOf(lua_State* L) noexcept {
  lua_getfield(L, LUA_REGISTRYINDEX, "corvane.core");
  auto* core = static_cast<Core*>(lua_touserdata(L, -1));
  lua_pop(L, 1);
  return core;
}

void* CastTo(const ClassInfo* from, void* ptr, std::type_index target) noexcept {
  for (const ClassInfo* cls = from; cls != nullptr && ptr != nullptr; cls = cls->base) {
    if (cls->type == target) return ptr;
    if (cls->base == nullptr) break;
    ptr = cls->toBase(ptr);
  }
  return nullptr;
}

void MarkBoxMetatable(lua_State* L, int index) {
  lua_pushlightuserdata(L, const_cast<char*>(&kBoxMarker));
  lua_pushboolean(L, 1);
  // The two pushes moved a relative index down by two, so a table at -1 is now at -3; a positive
  // index needs no shift.
  lua_rawset(L, index < 0 ? index - 2 : index);
}

ObjectBox* ToBox(lua_State* L, int index) noexcept {
  if (lua_type(L, index) != LUA_TUSERDATA || lua_getmetatable(L, index) == 0) return nullptr;
  lua_pushlightuserdata(L, const_cast<char*>(&kBoxMarker));
  lua_rawget(L, -2);
  const bool ours = lua_toboolean(L, -1) != 0;
  lua_pop(L, 2);
  if (!ours) return nullptr;
  auto* box = static_cast<ObjectBox*>(lua_touserdata(L, index));
  return box->ptr != nullptr ? box : nullptr;
}

void PushBox(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> owner,
             std::shared_ptr<const void> guard, bool (*alive)(const void*)) {
  Core* core = CoreOf(L);
  lua_rawgeti(L, LUA_REGISTRYINDEX, core->objectCache);
  lua_pushlightuserdata(L, ptr);
  lua_rawget(L, -2);
  // Reuse the userdata already handed out for this address so scripts see one object, as long as
  // it still stands for a live object of (a class derived from) the class asked for.
  if (ObjectBox* box = ToBox(L, -1);
      box != nullptr && !box->Dead() && CastTo(box->cls, box->ptr, cls->type) == ptr) {
    // A box first pushed without an owner can gain one later and from then on keeps the object
    // alive; an owner already present stays.
    if (owner && !box->owner) box->owner = std::move(owner);
    if (alive != nullptr && box->alive == nullptr) {
      box->guard = std::move(guard);
      box->alive = alive;
    }
    lua_remove(L, -2);
    return;
  }
  // An unusable entry, such as a dead object's whose address was reused, is popped here and
  // overwritten in the cache below.
  lua_pop(L, 1);
  if (alive == nullptr && cls->makeGuard != nullptr) {
    guard = cls->makeGuard(CastTo(cls, ptr, cls->guardType));
    alive = cls->alive;
  }
  new (lua_newuserdata(L, sizeof(ObjectBox))) ObjectBox{ptr, cls, std::move(owner), std::move(guard), alive};
  lua_rawgeti(L, LUA_REGISTRYINDEX, cls->metatable);
  lua_setmetatable(L, -2);
  lua_pushlightuserdata(L, ptr);
  lua_pushvalue(L, -2);
  // The stack holds cache, userdata, address, userdata, so -4 is the cache.
  lua_rawset(L, -4);
  lua_remove(L, -2);
}

std::string TypeNameAt(lua_State* L, int index) {
  if (lua_isnone(L, index)) return "no value";
  if (lua_type(L, index) == LUA_TUSERDATA && lua_getmetatable(L, index) != 0) {
    lua_pop(L, 1);
    if (const ObjectBox* box = ToBox(L, index)) {
      return (box->Dead() ? "destroyed " : "") + box->cls->name;
    }
  }
  return luaL_typename(L, index);
}

}  // namespace lua::detail
