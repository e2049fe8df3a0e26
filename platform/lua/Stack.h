#pragma once
// Typed push and read of native values on the Lua stack. Each Stack<T> has
//   Push(L, value)             push a native value;
//   Read(L, index, stored)     type-checked read into `Stored` (false: wrong type);
//   Pass(stored)               the argument handed to a native function;
//   Expected()                 the type name used in error texts.
// Reads are strict: numbers must be numbers (integers integral and in range), strings strings,
// booleans booleans. Registered classes read by reference (non-nil) or by pointer (nil is nullptr).
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/lua/LuaValue.h"

namespace lua {

template <class T, class Enable = void>
struct Stack;

namespace detail {
template <class T>
struct IsTemplateTrait : std::false_type {};
template <class T>
struct IsTemplateTrait<std::optional<T>> : std::true_type {};
template <class T>
struct IsTemplateTrait<std::vector<T>> : std::true_type {};
template <class T>
struct IsTemplateTrait<std::shared_ptr<T>> : std::true_type {};
template <class K, class V, class C, class A>
struct IsTemplateTrait<std::map<K, V, C, A>> : std::true_type {};
// Class types that are registered native classes rather than values with a trait of their own.
template <class T>
inline constexpr bool kIsObjectType = std::is_class_v<T> && !IsTemplateTrait<T>::value &&
                                      !std::is_same_v<T, std::string> && !std::is_same_v<T, std::string_view> &&
                                      !std::is_same_v<T, LuaFunction> && !std::is_same_v<T, LuaTable> &&
                                      !std::is_same_v<T, LuaValue> && !std::is_same_v<T, NativeObject>;
}  // namespace detail

namespace detail {
template <class T>
const ClassInfo* FindClass(lua_State* L) noexcept {
  Core* core = CoreOf(L);
  const auto it = core->classes.find(typeid(T));
  return it == core->classes.end() ? nullptr : it->second.get();
}
// Name of T for error texts: its registered script name, or a placeholder when unregistered.
std::string ClassNameOf(lua_State* L, std::type_index type);
// The type name a trait S reports in error texts.
template <class S>
std::string ExpectedName(lua_State* L);

// Reads an object of class T at `index`; nil gives nullptr when `nullable`.
template <class T>
bool ReadObject(lua_State* L, int index, T*& out, bool nullable) {
  if (lua_isnoneornil(L, index)) {
    out = nullptr;
    return nullable;
  }
  ObjectBox* box = ToBox(L, index);
  if (box == nullptr || box->Dead()) return false;
  out = static_cast<T*>(CastTo(box->cls, box->ptr, typeid(T)));
  return out != nullptr;
}
}  // namespace detail

template <>
struct Stack<bool> {
  using Stored = bool;
  static void Push(lua_State* L, bool v) { lua_pushboolean(L, v ? 1 : 0); }
  static bool Read(lua_State* L, int i, bool& out) {
    if (lua_type(L, i) != LUA_TBOOLEAN) return false;
    out = lua_toboolean(L, i) != 0;
    return true;
  }
  static bool Pass(bool v) { return v; }
  static std::string Expected() { return "boolean"; }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  using Stored = T;
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static bool Read(lua_State* L, int i, T& out) {
    if (lua_type(L, i) != LUA_TNUMBER) return false;
    const lua_Number d = lua_tonumber(L, i);
    // Bounds as doubles: the upper bound of 64-bit types rounds up to 2^63 / 2^64, which is excluded.
    constexpr auto lo = static_cast<lua_Number>(std::numeric_limits<T>::min());
    constexpr auto hi = static_cast<lua_Number>(std::numeric_limits<T>::max());
    if (d != std::floor(d) || d < lo || d > hi || (sizeof(T) == 8 && d >= hi)) return false;
    out = static_cast<T>(d);
    return true;
  }
  static T Pass(T v) { return v; }
  static std::string Expected() { return "integer"; }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  using Stored = T;
  static void Push(lua_State* L, T v) { lua_pushnumber(L, static_cast<lua_Number>(v)); }
  static bool Read(lua_State* L, int i, T& out) {
    if (lua_type(L, i) != LUA_TNUMBER) return false;
    out = static_cast<T>(lua_tonumber(L, i));
    return true;
  }
  static T Pass(T v) { return v; }
  static std::string Expected() { return "number"; }
};

template <class T>
struct Stack<T, std::enable_if_t<std::is_enum_v<T>>> {
  using U = std::underlying_type_t<T>;
  using Stored = T;
  static void Push(lua_State* L, T v) { Stack<U>::Push(L, static_cast<U>(v)); }
  static bool Read(lua_State* L, int i, T& out) {
    U raw{};
    if (!Stack<U>::Read(L, i, raw)) return false;
    out = static_cast<T>(raw);
    return true;
  }
  static T Pass(T v) { return v; }
  static std::string Expected() { return "enum value"; }
};

template <>
struct Stack<std::string> {
  using Stored = std::string;
  static void Push(lua_State* L, const std::string& v) { lua_pushlstring(L, v.data(), v.size()); }
  static bool Read(lua_State* L, int i, std::string& out) {
    if (lua_type(L, i) != LUA_TSTRING) return false;
    std::size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    out.assign(s, n);
    return true;
  }
  static const std::string& Pass(const std::string& v) { return v; }
  static std::string Expected() { return "string"; }
};

template <>
struct Stack<std::string_view> {
  using Stored = std::string_view;  // points into the Lua string, valid during the call
  static void Push(lua_State* L, std::string_view v) { lua_pushlstring(L, v.data(), v.size()); }
  static bool Read(lua_State* L, int i, std::string_view& out) {
    if (lua_type(L, i) != LUA_TSTRING) return false;
    std::size_t n = 0;
    const char* s = lua_tolstring(L, i, &n);
    out = std::string_view(s, n);
    return true;
  }
  static std::string_view Pass(std::string_view v) { return v; }
  static std::string Expected() { return "string"; }
};

template <>
struct Stack<const char*> {
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

template <std::size_t N>
struct Stack<char[N]> {
  static void Push(lua_State* L, const char* v) { lua_pushstring(L, v); }
};

// Bytes cross as one Lua string.
template <>
struct Stack<std::vector<std::uint8_t>> {
  using Stored = std::vector<std::uint8_t>;
  static void Push(lua_State* L, const Stored& v) {
    lua_pushlstring(L, reinterpret_cast<const char*>(v.data()), v.size());
  }
  static bool Read(lua_State* L, int i, Stored& out) {
    if (lua_type(L, i) != LUA_TSTRING) return false;
    std::size_t n = 0;
    const auto* s = reinterpret_cast<const std::uint8_t*>(lua_tolstring(L, i, &n));
    out.assign(s, s + n);
    return true;
  }
  static const Stored& Pass(const Stored& v) { return v; }
  static std::string Expected() { return "string"; }
};

// Function and table handles accept nil (a null handle: "absent").
template <class Ref, int kLuaType>
struct RefStack {
  using Stored = Ref;
  static void Push(lua_State* L, const Ref& v) { v.Push(L); }
  static bool Read(lua_State* L, int i, Ref& out) {
    if (lua_isnoneornil(L, i)) {
      out = Ref();
      return true;
    }
    if (lua_type(L, i) != kLuaType) return false;
    out = Ref(L, i);
    return true;
  }
  static const Ref& Pass(const Ref& v) { return v; }
  static std::string Expected() { return lua_typename(nullptr, kLuaType); }
};
template <>
struct Stack<LuaFunction> : RefStack<LuaFunction, LUA_TFUNCTION> {};
template <>
struct Stack<LuaTable> : RefStack<LuaTable, LUA_TTABLE> {};

template <>
struct Stack<LuaValue> {
  using Stored = LuaValue;
  static void Push(lua_State* L, const LuaValue& v) { v.Push(L); }
  static bool Read(lua_State* L, int i, LuaValue& out) {
    out = LuaValue::FromStack(L, i);
    return true;
  }
  static const LuaValue& Pass(const LuaValue& v) { return v; }
  static std::string Expected() { return "value"; }
};

template <>
struct Stack<NativeObject> {
  using Stored = NativeObject;
  static void Push(lua_State* L, const NativeObject& v) { v.Push(L); }
  static bool Read(lua_State* L, int i, NativeObject& out) {
    if (lua_isnoneornil(L, i)) {
      out = NativeObject();
      return true;
    }
    const detail::ObjectBox* box = detail::ToBox(L, i);
    if (box == nullptr) return false;
    out = NativeObject::FromBox(*box);
    return true;
  }
  static const NativeObject& Pass(const NativeObject& v) { return v; }
  static std::string Expected() { return "object"; }
};

template <class T>
struct Stack<std::optional<T>> {
  using Stored = std::optional<T>;
  static void Push(lua_State* L, const std::optional<T>& v) {
    if (v) {
      Stack<T>::Push(L, *v);
    } else {
      lua_pushnil(L);
    }
  }
  static bool Read(lua_State* L, int i, Stored& out) {
    if (lua_isnoneornil(L, i)) {
      out.reset();
      return true;
    }
    typename Stack<T>::Stored inner{};
    if (!Stack<T>::Read(L, i, inner)) return false;
    out = std::move(inner);
    return true;
  }
  static const Stored& Pass(const Stored& v) { return v; }
  static std::string Expected(lua_State* L) { return detail::ExpectedName<Stack<T>>(L) + " or nil"; }
};

// Lists cross as array tables (1..n).
template <class T>
struct Stack<std::vector<T>, std::enable_if_t<!std::is_same_v<T, std::uint8_t>>> {
  using Stored = std::vector<T>;
  static void Push(lua_State* L, const std::vector<T>& v) {
    lua_createtable(L, static_cast<int>(v.size()), 0);
    for (std::size_t k = 0; k < v.size(); ++k) {
      Stack<T>::Push(L, v[k]);
      lua_rawseti(L, -2, static_cast<int>(k + 1));
    }
  }
  static bool Read(lua_State* L, int i, Stored& out) {
    if (lua_type(L, i) != LUA_TTABLE) return false;
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    const auto n = lua_objlen(L, abs);
    out.clear();
    out.reserve(n);
    for (std::size_t k = 1; k <= n; ++k) {
      lua_rawgeti(L, abs, static_cast<int>(k));
      typename Stack<T>::Stored item{};
      const bool ok = Stack<T>::Read(L, -1, item);
      lua_pop(L, 1);
      if (!ok) return false;
      out.push_back(std::move(item));
    }
    return true;
  }
  static const Stored& Pass(const Stored& v) { return v; }
  static std::string Expected(lua_State* L) {
    if constexpr (requires { Stack<T>::Expected(L); }) {
      return "table of " + Stack<T>::Expected(L);
    } else {
      return "table of " + Stack<T>::Expected();
    }
  }
};

// Dictionaries cross as tables keyed by their keys. Reading one takes every entry of the table (in
// no set order, the map sorts them); an entry whose key or value is not of the map's types refuses
// the whole table.
template <class K, class V, class C, class A>
struct Stack<std::map<K, V, C, A>> {
  using Stored = std::map<K, V, C, A>;
  static void Push(lua_State* L, const std::map<K, V, C, A>& v) {
    lua_createtable(L, 0, static_cast<int>(v.size()));
    for (const auto& [key, value] : v) {
      Stack<std::remove_cv_t<K>>::Push(L, key);
      Stack<V>::Push(L, value);
      lua_rawset(L, -3);
    }
  }
  static bool Read(lua_State* L, int i, Stored& out) requires std::is_same_v<typename Stack<K>::Stored, K> &&
      std::is_same_v<typename Stack<V>::Stored, V> {
    if (lua_type(L, i) != LUA_TTABLE) return false;
    const int abs = i > 0 ? i : lua_gettop(L) + i + 1;
    Stored read;
    lua_pushnil(L);
    while (lua_next(L, abs) != 0) {
      // The key is read from a copy: a string read may convert it in place, which would lose the walk.
      lua_pushvalue(L, -2);
      K key{};
      V value{};
      const bool ok = Stack<K>::Read(L, -1, key) && Stack<V>::Read(L, -2, value);
      lua_pop(L, 2);
      if (!ok) {
        lua_pop(L, 1);
        return false;
      }
      read.insert_or_assign(std::move(key), std::move(value));
    }
    out = std::move(read);
    return true;
  }
  static const Stored& Pass(const Stored& v) { return v; }
  static std::string Expected(lua_State* L) {
    return "table of " + detail::ExpectedName<Stack<K>>(L) + " to " + detail::ExpectedName<Stack<V>>(L);
  }
};

// Registered classes. Pushing a pointer or reference borrows; a shared_ptr shares ownership; a
// class value is copied into a shared object.
template <class T>
struct Stack<T*> {
  using Stored = T*;
  static void Push(lua_State* L, T* v) { NativeObject::Borrow(v).Push(L); }
  static bool Read(lua_State* L, int i, T*& out) {
    std::remove_const_t<T>* p = nullptr;
    const bool ok = detail::ReadObject(L, i, p, true);
    out = p;
    return ok;
  }
  static T* Pass(T* v) { return v; }
  static std::string Expected(lua_State* L) { return detail::ClassNameOf(L, typeid(std::remove_const_t<T>)); }
};

// Reading one back gives the shared object itself (ownership shared with the script); nil is null,
// and so is an object the scripts only borrow.
template <class T>
struct Stack<std::shared_ptr<T>> {
  using Stored = std::shared_ptr<T>;
  static void Push(lua_State* L, const std::shared_ptr<T>& v) { NativeObject::Share(v).Push(L); }
  // An object the scripts share (or nil) reads back as shared ownership; a borrowed one is refused,
  // its lifetime not being the scripts' to share.
  static bool Read(lua_State* L, int i, Stored& out) {
    if (lua_isnoneornil(L, i)) {
      out.reset();
      return true;
    }
    const detail::ObjectBox* box = detail::ToBox(L, i);
    if (box == nullptr || !box->owner || box->Dead()) return false;
    void* p = detail::CastTo(box->cls, box->ptr, typeid(std::remove_const_t<T>));
    if (p == nullptr) return false;
    out = std::shared_ptr<T>(box->owner, static_cast<T*>(p));
    return true;
  }
  static const Stored& Pass(const Stored& v) { return v; }
  static std::string Expected(lua_State* L) {
    return "shared " + detail::ClassNameOf(L, typeid(std::remove_const_t<T>)) + " or nil";
  }
};

template <class T>
struct Stack<T, std::enable_if_t<detail::kIsObjectType<T>>> {
  // Argument side: a non-nil reference.
  using Stored = T*;
  static void Push(lua_State* L, const T& v) { NativeObject::Share(std::make_shared<T>(v)).Push(L); }
  static bool Read(lua_State* L, int i, T*& out) { return detail::ReadObject(L, i, out, false); }
  static T& Pass(T* v) { return *v; }
  static std::string Expected(lua_State* L) { return detail::ClassNameOf(L, typeid(T)); }
};

namespace detail {
// Parameter type -> its stack trait, dropping references and top-level const.
template <class A>
using ArgStack = Stack<std::remove_cv_t<std::remove_reference_t<A>>>;

template <class S>
std::string ExpectedName(lua_State* L) {
  if constexpr (requires { S::Expected(L); }) {
    return S::Expected(L);
  } else {
    return S::Expected();
  }
}

// Pushes a return value: references borrow, values go through their trait.
template <class R>
void PushResult(lua_State* L, R&& value) {
  if constexpr (std::is_lvalue_reference_v<R> && kIsObjectType<std::remove_cvref_t<R>>) {
    NativeObject::Borrow(&value).Push(L);
  } else {
    Stack<std::remove_cvref_t<R>>::Push(L, value);
  }
}

// Prepares a call of `fn` (pushes the traceback handler and the function); false when it cannot be
// made, with `result` filled in.
// Reads the field on top of the stack and pops it with its table below.
template <class T>
std::optional<T> PopField(lua_State* L) {
  typename Stack<T>::Stored out{};
  const bool ok = Stack<T>::Read(L, -1, out);
  lua_pop(L, 2);
  if (!ok) return std::nullopt;
  return T(std::move(out));
}

bool BeginCall(const LuaRef& fn, int nargs, lua_State*& L, int& base, CallResult& result);
CallResult FinishCall(lua_State* L, int base, int nargs, const std::string& name);
}  // namespace detail

template <class... A>
CallResult LuaFunction::Call(const A&... args) const {
  lua_State* L = nullptr;
  int base = 0;
  CallResult result;
  if (!detail::BeginCall(*this, static_cast<int>(sizeof...(A)), L, base, result)) return result;
  (detail::ArgStack<A>::Push(L, args), ...);
  return detail::FinishCall(L, base, static_cast<int>(sizeof...(A)), Name());
}

template <class T>
std::optional<T> LuaTable::Get(std::string_view key) const {
  if (!IsAlive()) return std::nullopt;
  lua_State* L = slot_->core->L;
  Push(L);
  lua_pushlstring(L, key.data(), key.size());
  lua_rawget(L, -2);
  return detail::PopField<T>(L);
}

template <class T>
std::optional<T> LuaTable::Get(int index) const {
  if (!IsAlive()) return std::nullopt;
  lua_State* L = slot_->core->L;
  Push(L);
  lua_rawgeti(L, -1, index);
  return detail::PopField<T>(L);
}

template <class T>
void LuaTable::Set(std::string_view key, const T& value) const {
  if (!IsAlive()) return;
  lua_State* L = slot_->core->L;
  Push(L);
  lua_pushlstring(L, key.data(), key.size());
  detail::ArgStack<T>::Push(L, value);
  lua_rawset(L, -3);
  lua_pop(L, 1);
}

}  // namespace lua
