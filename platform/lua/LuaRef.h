#pragma once
// Native handles on script values (functions, tables). A handle keeps its value out of the garbage
// collector until it is disposed or its last copy is destroyed; copies share one reference, so
// disposing one disposes all. Handles outliving their state read as not alive. Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lua/LuaCore.h"

namespace lua {

class LuaValue;
struct CallResult;

namespace detail {

struct RefSlot {
  std::shared_ptr<Core> core;
  int ref = LUA_NOREF;
  bool disposed = false;
  std::string name;  // for logs: the dotted path or "function"
  RefSlot() = default;
  RefSlot(const RefSlot&) = delete;
  RefSlot& operator=(const RefSlot&) = delete;
  ~RefSlot();
  void Release() noexcept;
};

}  // namespace detail

class LuaRef {
 public:
  // What tells referenced values apart (two handles on one value of one state have the same).
  // Values of different states never share one: a state's core lives as long as any handle on it.
  struct Identity {
    const void* state = nullptr;
    const void* value = nullptr;
    [[nodiscard]] bool operator==(const Identity&) const noexcept = default;
  };

  LuaRef() = default;

  // Not null, not disposed and its state still open.
  [[nodiscard]] bool IsAlive() const noexcept;
  [[nodiscard]] bool IsNull() const noexcept { return slot_ == nullptr; }
  // Releases the reference for this handle and every copy of it.
  void Dispose() noexcept;
  // True when both name the same reference (the same handle handed out twice).
  [[nodiscard]] bool SameAs(const LuaRef& other) const noexcept { return slot_ == other.slot_; }
  // The referenced value's identity while alive (tables, functions, userdata and threads); none
  // (both null) once not alive.
  [[nodiscard]] Identity ValueIdentity() const;
  [[nodiscard]] const std::string& Name() const noexcept;
  // The main thread of the owning state; nullptr when null or the state is closed.
  [[nodiscard]] lua_State* State() const noexcept;

  // Pushes the value (nil when not alive) onto L of the owning state; returns IsAlive().
  bool Push(lua_State* L) const;

 protected:
  // Takes a reference on the value at `index` (any type).
  static std::shared_ptr<detail::RefSlot> MakeSlot(lua_State* L, int index, std::string name);
  std::shared_ptr<detail::RefSlot> slot_;
};

class LuaFunction : public LuaRef {
 public:
  LuaFunction() = default;
  // References the function at `index`; the value must be a function.
  LuaFunction(lua_State* L, int index, std::string name = "function");

  // Protected call with a traceback. A disposed handle fails with "LuaFunction has been disposed";
  // script errors are logged with their traceback and come back as a failed result.
  CallResult Invoke(std::span<const LuaValue> args) const;
  template <class... A>
  CallResult Call(const A&... args) const;  // typed arguments; defined in Stack.h
};

class LuaTable : public LuaRef {
 public:
  LuaTable() = default;
  LuaTable(lua_State* L, int index);

  // Raw field access (no metamethods). Reads are type-checked; a wrong type reads as nullopt.
  template <class T>
  [[nodiscard]] std::optional<T> Get(std::string_view key) const;  // defined in Stack.h
  template <class T>
  [[nodiscard]] std::optional<T> Get(int index) const;
  template <class T>
  void Set(std::string_view key, const T& value) const;
  [[nodiscard]] std::size_t Length() const;
};

}  // namespace lua
