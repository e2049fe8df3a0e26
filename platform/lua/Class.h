#pragma once
// Exposes a native class to scripts:
//
//   lua::Class<Foo>(state, "Corvane.Foo")   // global table Corvane.Foo (dotted names nest)
//       .Base<Bar>()                         // Bar registered before; members and statics inherited
//       .Method("Run", &Foo::Run)            // obj:Run(...)
//       .Property("count", &Foo::Count, &Foo::SetCount)   // obj.count, obj.count = n
//       .Property("name", &Foo::name)        // a data member, read and written
//       .Static("Find", &Foo::Find)          // Foo.Find(...)
//       .StaticProperty("mode", &Foo::mode)  // Foo.mode through a static variable
//       .StaticProperty("path", &Foo::Path)  // read-only, through a getter
//       .Constructor<int>()                  // Foo.New(n) -> shared object
//       .Meta("__add", &Add);                // an operator: a metamethod of Foo's objects
//
// Arguments are checked before the native function runs; a mismatch raises
// "bad argument #2 to 'Corvane.Foo:Run' (number expected, got string)" (self: "bad self to ...").
// A std::exception thrown by the native function becomes a script error with its message.
// Writing an unknown member or a read-only property of an object raises an error.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/lua/LuaState.h"
#include "platform/lua/Stack.h"

namespace lua {
namespace detail {

struct BoundBase {
  std::string name;     // "Corvane.Foo:Run" or "Corvane.Foo.Find"
  bool method = false;  // stack index 1 is self
  BoundBase() = default;
  BoundBase(const BoundBase&) = delete;
  BoundBase& operator=(const BoundBase&) = delete;
  virtual ~BoundBase() = default;
};

template <class R, class... A>
struct Bound final : BoundBase {
  std::function<R(A...)> fn;
};

// Pushes "bad argument ..." for the argument at stack index `index`.
void PushArgError(lua_State* L, const BoundBase& bound, int index, const std::string& expected);
// Pushes a C closure over `bound` (owned by the closure's upvalue).
void PushBound(lua_State* L, std::unique_ptr<BoundBase> bound, lua_CFunction thunk);

template <class R, class... A, std::size_t... I>
int Invoke(lua_State* L, Bound<R, A...>& b, std::index_sequence<I...>) {
  std::tuple<typename ArgStack<A>::Stored...> args{};
  int bad = 0;
  std::string (*const expected[])(lua_State*) = {&ExpectedName<ArgStack<A>>..., nullptr};
  ((bad == 0 && !ArgStack<A>::Read(L, static_cast<int>(I) + 1, std::get<I>(args)) ? (bad = static_cast<int>(I) + 1)
                                                                                   : 0),
   ...);
  if (bad != 0) {
    PushArgError(L, b, bad, expected[bad - 1](L));
    return -1;
  }
  try {
    if constexpr (std::is_void_v<R>) {
      b.fn(ArgStack<A>::Pass(std::get<I>(args))...);
      return 0;
    } else {
      PushResult<R>(L, b.fn(ArgStack<A>::Pass(std::get<I>(args))...));
      return 1;
    }
  } catch (const std::exception& e) {
    luaL_where(L, 1);
    lua_pushfstring(L, "%s: %s", b.name.c_str(), e.what());
    lua_concat(L, 2);
    return -1;
  }
}

// Runs with no native object alive when lua_error unwinds.
template <class R, class... A>
int Thunk(lua_State* L) {
  auto* bound = static_cast<Bound<R, A...>*>(*static_cast<BoundBase**>(lua_touserdata(L, lua_upvalueindex(1))));
  const int n = Invoke(L, *bound, std::index_sequence_for<A...>{});
  return n < 0 ? lua_error(L) : n;
}

template <class R, class... A>
void PushFunction(lua_State* L, std::string name, bool method, std::function<R(A...)> fn) {
  auto bound = std::make_unique<Bound<R, A...>>();
  bound->name = std::move(name);
  bound->method = method;
  bound->fn = std::move(fn);
  PushBound(L, std::move(bound), &Thunk<R, A...>);
}

// Callables to std::function. Member functions take the registered class S as self.
template <class S, class C, class R, class... A>
auto Wrap(R (C::*f)(A...)) {
  return std::function<R(S&, A...)>([f](S& s, A... a) -> R { return (s.*f)(std::forward<A>(a)...); });
}
template <class S, class C, class R, class... A>
auto Wrap(R (C::*f)(A...) noexcept) {
  return std::function<R(S&, A...)>([f](S& s, A... a) -> R { return (s.*f)(std::forward<A>(a)...); });
}
template <class S, class C, class R, class... A>
auto Wrap(R (C::*f)(A...) const) {
  return std::function<R(const S&, A...)>([f](const S& s, A... a) -> R { return (s.*f)(std::forward<A>(a)...); });
}
template <class S, class C, class R, class... A>
auto Wrap(R (C::*f)(A...) const noexcept) {
  return std::function<R(const S&, A...)>([f](const S& s, A... a) -> R { return (s.*f)(std::forward<A>(a)...); });
}
template <class S, class R, class... A>
auto Wrap(R (*f)(A...)) {
  return std::function<R(A...)>(f);
}
template <class S, class R, class... A>
auto Wrap(R (*f)(A...) noexcept) {
  return std::function<R(A...)>(f);
}
template <class F, class L, class R, class... A>
auto WrapCall(F f, R (L::*)(A...) const) {
  return std::function<R(A...)>(std::move(f));
}
template <class S, class F>
  requires requires { &F::operator(); }
auto Wrap(F f) {
  return WrapCall(std::move(f), &F::operator());
}

enum class Slot { kMethod, kGetter, kSetter, kStatic, kStaticGetter, kStaticSetter, kMeta };

// Creates the class's tables and metatable (and its global table at the dotted name).
ClassInfo* NewClass(lua_State* L, std::string_view name, std::type_index type);
void SetBase(lua_State* L, ClassInfo* cls, const ClassInfo* base, void* (*toBase)(void*));
// Pops the function on top of the stack into the class's table for `slot`.
void AddMember(lua_State* L, const ClassInfo* cls, Slot slot, std::string_view name);

}  // namespace detail

template <class T>
class Class {
 public:
  Class(LuaState& state, std::string_view name)
      : L_(state.Raw()), cls_(detail::NewClass(L_, name, typeid(T))) {}

  template <class B>
  Class& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const ClassInfo* base = detail::FindClass<B>(L_);
    detail::SetBase(L_, cls_, base, [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); });
    return *this;
  }

  template <class F>
  Class& Method(std::string_view name, F f) {
    detail::PushFunction(L_, cls_->name + ":" + std::string(name), true, detail::Wrap<T>(f));
    detail::AddMember(L_, cls_, detail::Slot::kMethod, name);
    return *this;
  }

  template <class F>
  Class& Static(std::string_view name, F f) {
    detail::PushFunction(L_, cls_->name + "." + std::string(name), false, detail::Wrap<T>(f));
    detail::AddMember(L_, cls_, detail::Slot::kStatic, name);
    return *this;
  }

  // A data member: read and written.
  template <class V, class C>
    requires(!std::is_function_v<V>)
  Class& Property(std::string_view name, V C::*member) {
    using Self = T;
    AddAccessor(name, detail::Slot::kGetter,
                std::function<V(const Self&)>([member](const Self& s) -> V { return s.*member; }));
    AddAccessor(name, detail::Slot::kSetter,
                std::function<void(Self&, V)>([member](Self& s, V v) { s.*member = std::move(v); }));
    return *this;
  }

  // Getter and optional setter: member functions or callables taking T first.
  template <class G>
    requires(!std::is_member_object_pointer_v<G>)
  Class& Property(std::string_view name, G getter) {
    AddAccessor(name, detail::Slot::kGetter, detail::Wrap<T>(getter));
    return *this;
  }
  template <class G, class S>
  Class& Property(std::string_view name, G getter, S setter) {
    AddAccessor(name, detail::Slot::kGetter, detail::Wrap<T>(getter));
    AddAccessor(name, detail::Slot::kSetter, detail::Wrap<T>(setter));
    return *this;
  }

  // A metamethod of T's objects ("__add", "__eq", ...): a function of the operands as Lua passes
  // them (for arithmetic either may be the object, the other a number; take lua::LuaValue to accept
  // both). Objects of classes derived from T do not inherit it.
  template <class F>
  Class& Meta(std::string_view name, F f) {
    detail::PushFunction(L_, cls_->name + "." + std::string(name), false, detail::Wrap<T>(f));
    detail::AddMember(L_, cls_, detail::Slot::kMeta, name);
    return *this;
  }

  // A static variable: read and written.
  template <class V>
    requires(!std::is_function_v<V>)
  Class& StaticProperty(std::string_view name, V* variable) {
    AddAccessor(name, detail::Slot::kStaticGetter, std::function<V()>([variable]() -> V { return *variable; }));
    AddAccessor(name, detail::Slot::kStaticSetter,
                std::function<void(V)>([variable](V v) { *variable = std::move(v); }));
    return *this;
  }
  // A read-only static property through a getter (a function or a callable).
  template <class G>
    requires(!std::is_pointer_v<G> || std::is_function_v<std::remove_pointer_t<G>>)
  Class& StaticProperty(std::string_view name, G getter) {
    AddAccessor(name, detail::Slot::kStaticGetter, detail::Wrap<T>(getter));
    return *this;
  }
  template <class G, class S>
  Class& StaticProperty(std::string_view name, G getter, S setter) {
    AddAccessor(name, detail::Slot::kStaticGetter, detail::Wrap<T>(getter));
    AddAccessor(name, detail::Slot::kStaticSetter, detail::Wrap<T>(setter));
    return *this;
  }

  // Objects of T (and of classes registered later with T as base) read as destroyed in scripts once
  // Alive(guard) is false, guard being what MakeGuard(T*) returned when the object was first pushed.
  template <std::shared_ptr<const void> (*MakeGuard)(T*), bool (*Alive)(const void*)>
  Class& Guard() {
    cls_->guardType = typeid(T);
    cls_->makeGuard = [](void* p) { return MakeGuard(static_cast<T*>(p)); };
    cls_->alive = Alive;
    return *this;
  }

  // T.New(args...) -> a shared object.
  template <class... A>
  Class& Constructor() {
    detail::PushFunction(L_, cls_->name + ".New", false,
                         std::function<std::shared_ptr<T>(A...)>(
                             [](A... a) { return std::make_shared<T>(std::forward<A>(a)...); }));
    detail::AddMember(L_, cls_, detail::Slot::kStatic, "New");
    return *this;
  }

 private:
  template <class R, class... A>
  void AddAccessor(std::string_view name, detail::Slot slot, std::function<R(A...)> fn) {
    const bool method = slot == detail::Slot::kGetter || slot == detail::Slot::kSetter;
    detail::PushFunction(L_, cls_->name + (method ? ":" : ".") + std::string(name), method, std::move(fn));
    detail::AddMember(L_, cls_, slot, name);
  }

  lua_State* L_;
  ClassInfo* cls_;
};

// A global table of named values at a dotted name, e.g. RegisterEnum(state, "UIBronDir", {{"None", 0}}).
void RegisterEnum(LuaState& state, std::string_view name, const std::vector<std::pair<std::string, double>>& values);
// The same with text values (name constants).
void RegisterConstants(LuaState& state, std::string_view name,
                       const std::vector<std::pair<std::string, std::string>>& values);

// Whether a script can reach `member` of what is at the dotted name `path`: for a registered class
// a method, property or static of it or of its bases (found without calling any getter); for any
// other table a field of it. False when nothing is at the path.
[[nodiscard]] bool HasMember(LuaState& state, std::string_view path, std::string_view member);
// Whether a registered class or a table is at the dotted name.
[[nodiscard]] bool HasTable(LuaState& state, std::string_view path);

}  // namespace lua
