#pragma once
// A dynamically typed value crossing between native code and scripts, and the result of a call.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/lua/LuaRef.h"
#include "platform/lua/NativeObject.h"

namespace lua {

class LuaValue {
 public:
  using Variant = std::variant<std::monostate, bool, double, std::string, LuaFunction, LuaTable, NativeObject>;

  LuaValue() = default;
  LuaValue(std::nullptr_t) {}
  LuaValue(bool b) : v_(b) {}
  LuaValue(std::int32_t n) : v_(static_cast<double>(n)) {}
  LuaValue(std::int64_t n) : v_(static_cast<double>(n)) {}
  LuaValue(float n) : v_(static_cast<double>(n)) {}
  LuaValue(double n) : v_(n) {}
  LuaValue(const char* s) : v_(std::string(s)) {}
  LuaValue(std::string s) : v_(std::move(s)) {}
  // Bytes travel as one Lua string.
  LuaValue(const std::vector<std::uint8_t>& bytes) : v_(std::string(bytes.begin(), bytes.end())) {}
  LuaValue(LuaFunction f) : v_(std::move(f)) {}
  LuaValue(LuaTable t) : v_(std::move(t)) {}
  LuaValue(NativeObject o) : v_(std::move(o)) {}

  [[nodiscard]] bool IsNil() const noexcept { return std::holds_alternative<std::monostate>(v_); }
  template <class T>
  [[nodiscard]] bool Is() const noexcept { return std::holds_alternative<T>(v_); }
  template <class T>
  [[nodiscard]] const T* TryGet() const noexcept { return std::get_if<T>(&v_); }
  [[nodiscard]] const Variant& Get() const noexcept { return v_; }

  // Text form callers parse results from: numbers in shortest round-trip form ("3", "0.5"),
  // "true"/"false", strings as they are, "" for nil, the type name for handles and objects.
  [[nodiscard]] std::string ToText() const;

  void Push(lua_State* L) const;
  [[nodiscard]] static LuaValue FromStack(lua_State* L, int index);

 private:
  Variant v_;
};

struct CallResult {
  bool ok = false;
  std::vector<LuaValue> values;  // every returned value, in order
  std::string error;             // message with traceback when !ok
  explicit operator bool() const noexcept { return ok; }
};

}  // namespace lua
