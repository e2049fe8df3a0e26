/*
 * Keeps script values referenced from native code through the Lua registry and runs functions
 * under a protected call. Copies of a handle share one RefSlot, and the slot shares the Core,
 * whose L goes null when the state closes; that is how a late handle knows not to touch Lua. A
 * call goes through BeginCall, then the pushed arguments, then FinishCall, which restores the
 * stack.
 */
#include "platform/lua/LuaRef.h"

#include <spdlog/spdlog.h>

#include "platform/lua/Stack.h"

namespace lua {
namespace detail {

RefSlot::~RefSlot() { Release(); }

void RefSlot::Release() noexcept {
  // A closed state has already dropped every reference with its registry.
  if (ref != LUA_NOREF && core != nullptr && core->L != nullptr) luaL_unref(core->L, LUA_REGISTRYINDEX, ref);
  // Clearing ref makes a second Release, such as the destructor's after Dispose, do nothing.
  ref = LUA_NOREF;
}

namespace {
CallResult Fail(const std::string& name, std::string error) {
  spdlog::error("script call {} failed: {}", name, error);
  return CallResult{false, {}, std::move(error)};
}
}  // namespace

bool BeginCall(const LuaRef& fn, int nargs, lua_State*& L, int& base, CallResult& result) {
  if (fn.IsNull()) {
    result = Fail("function", "attempt to call a null LuaFunction");
    return false;
  }
  if (!fn.IsAlive()) {
    result = Fail(fn.Name(), "LuaFunction has been disposed");
    return false;
  }
  L = fn.State();
  if (lua_checkstack(L, nargs + LUA_MINSTACK) == 0) {
    result = Fail(fn.Name(), "stack overflow");
    return false;
  }
  // base is the position of the message handler; the function and its arguments must follow
  // directly above it, because FinishCall uses base to find the results and to reset the stack.
  base = lua_gettop(L) + 1;
  lua_rawgeti(L, LUA_REGISTRYINDEX, CoreOf(L)->traceback);
  fn.Push(L);
  return true;
}

CallResult FinishCall(lua_State* L, int base, int nargs, const std::string& name) {
  CallResult result;
  if (lua_pcall(L, nargs, LUA_MULTRET, base) != 0) {
    const char* message = lua_tostring(L, -1);
    // The text is copied before the stack is cut, since Lua may free the string once it is popped.
    result.error = message != nullptr ? message : "(error object is not a string)";
    lua_settop(L, base - 1);
    spdlog::error("script error in {}: {}", name, result.error);
    return result;
  }
  const int top = lua_gettop(L);
  // The protected call replaces function and arguments with the results and leaves the handler at
  // base: with base 1 and top 3, the two values are at 2 and 3.
  result.values.reserve(static_cast<std::size_t>(top - base));
  for (int i = base + 1; i <= top; ++i) result.values.push_back(LuaValue::FromStack(L, i));
  lua_settop(L, base - 1);
  result.ok = true;
  return result;
}

}  // namespace detail

bool LuaRef::IsAlive() const noexcept {
  return slot_ != nullptr && !slot_->disposed && slot_->ref != LUA_NOREF && slot_->core->L != nullptr;
}

void LuaRef::Dispose() noexcept {
  if (slot_ == nullptr) return;
  slot_->Release();
  slot_->disposed = true;
}

const std::string& LuaRef::Name() const noexcept {
  static const std::string kNone = "null";
  return slot_ != nullptr ? slot_->name : kNone;
}

LuaRef::Identity LuaRef::ValueIdentity() const {
  if (!IsAlive()) return {};
  lua_State* L = slot_->core->L;
  Push(L);
  const void* value = lua_topointer(L, -1);
  lua_pop(L, 1);
  return {slot_->core.get(), value};
}

lua_State* LuaRef::State() const noexcept { return slot_ != nullptr ? slot_->core->L : nullptr; }

bool LuaRef::Push(lua_State* L) const {
  if (!IsAlive()) {
    lua_pushnil(L);
    return false;
  }
  lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
  return true;
}

std::shared_ptr<detail::RefSlot> LuaRef::MakeSlot(lua_State* L, int index, std::string name) {
  auto slot = std::make_shared<detail::RefSlot>();
  // Sharing ownership keeps the core readable after the state object is gone, so handles can still
  // test its L.
  slot->core = detail::CoreOf(L)->shared_from_this();
  slot->name = std::move(name);
  lua_pushvalue(L, index);
  slot->ref = luaL_ref(L, LUA_REGISTRYINDEX);
  return slot;
}

LuaFunction::LuaFunction(lua_State* L, int index, std::string name) { slot_ = MakeSlot(L, index, std::move(name)); }

CallResult LuaFunction::Invoke(std::span<const LuaValue> args) const {
  lua_State* L = nullptr;
  int base = 0;
  CallResult result;
  const int nargs = static_cast<int>(args.size());
  if (!detail::BeginCall(*this, nargs, L, base, result)) return result;
  for (const LuaValue& arg : args) arg.Push(L);
  return detail::FinishCall(L, base, nargs, Name());
}

LuaTable::LuaTable(lua_State* L, int index) { slot_ = MakeSlot(L, index, "table"); }

std::size_t LuaTable::Length() const {
  lua_State* L = State();
  if (!IsAlive()) return 0;
  Push(L);
  const std::size_t n = lua_objlen(L, -1);
  lua_pop(L, 1);
  return n;
}

}  // namespace lua
