#pragma once
// Internal plumbing shared by the binding templates: the per-state core that handles and class
// registrations point at, and the box that carries a native object inside a Lua userdata.
// Main thread only, like the state itself.
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include <lua.hpp>

namespace lua {

// One registered native class. Owned by its state; pointers stay valid until the state closes.
struct ClassInfo {
  std::string name;                      // as scripts see it, e.g. "Corvane.Util"
  std::type_index type = typeid(void);
  const ClassInfo* base = nullptr;       // single inheritance chain
  void* (*toBase)(void*) = nullptr;      // pointer adjustment from this class to `base`
  int metatable = LUA_NOREF;             // registry references
  int methods = LUA_NOREF;
  int getters = LUA_NOREF;
  int setters = LUA_NOREF;
  int classTable = LUA_NOREF;
  int staticGetters = LUA_NOREF;
  int staticSetters = LUA_NOREF;
  // Liveness of objects that can be destroyed under the scripts (inherited by derived classes):
  // makeGuard gets a pointer of class guardType and returns what alive() later checks.
  std::type_index guardType = typeid(void);
  std::shared_ptr<const void> (*makeGuard)(void*) = nullptr;
  bool (*alive)(const void* guard) = nullptr;
};

namespace detail {

struct Core : std::enable_shared_from_this<Core> {
  lua_State* L = nullptr;  // null once the state is closed; handles test it before touching Lua
  std::map<std::type_index, std::unique_ptr<ClassInfo>> classes;
  int traceback = LUA_NOREF;    // message handler of every protected call
  int objectCache = LUA_NOREF;  // weak-valued table: native address -> its userdata
};

// Native object as stored in a userdata. `owner` keeps shared objects alive while scripts hold
// them; a guarded object reads as destroyed once alive(guard) says so.
struct ObjectBox {
  void* ptr = nullptr;
  const ClassInfo* cls = nullptr;
  std::shared_ptr<void> owner;
  std::shared_ptr<const void> guard;
  bool (*alive)(const void* guard) = nullptr;
  [[nodiscard]] bool Dead() const noexcept { return alive != nullptr && !alive(guard.get()); }
};

[[nodiscard]] Core* CoreOf(lua_State* L) noexcept;

// Walks `from`'s base chain to `target`, adjusting the pointer; nullptr when `from` is no `target`.
[[nodiscard]] void* CastTo(const ClassInfo* from, void* ptr, std::type_index target) noexcept;

// The box at `index` if that value is one of our objects, else nullptr.
[[nodiscard]] ObjectBox* ToBox(lua_State* L, int index) noexcept;

// Pushes a box for `ptr` of class `cls`, reusing the userdata already handed out for that address.
void PushBox(lua_State* L, const ClassInfo* cls, void* ptr, std::shared_ptr<void> owner,
             std::shared_ptr<const void> guard, bool (*alive)(const void*));

// Type name for error texts: the class name for our objects, else Lua's type name.
[[nodiscard]] std::string TypeNameAt(lua_State* L, int index);

}  // namespace detail
}  // namespace lua
