#pragma once
// Shapes shared by the binding files: a failed Result raised as the script call's error, a loose
// script value (number, text, boolean) as the utility library takes it, a Lua function handle
// as a native callback (the one way scripts hand native code a callback), and a list of values.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "framework/util/Result.h"
#include "framework/util/ScriptValue.h"
#include "platform/lua/LuaValue.h"
#include "platform/lua/Stack.h"

namespace Corvane::binding {

// The value, or the failure's message as the error of the script call.
template <class T>
T Raise(Result<T> result) {
  if (!result) throw std::runtime_error(result.Error());
  return std::move(result).Value();
}

// A boolean, number or text; anything else is the script's error.
inline ScriptValue Loose(const ::lua::LuaValue& value) {
  if (const bool* b = value.TryGet<bool>()) return *b;
  if (const double* d = value.TryGet<double>()) return *d;
  if (const std::string* s = value.TryGet<std::string>()) return *s;
  throw std::invalid_argument("number, string or boolean expected");
}

// A script function held as a native callback. One rule for every holder: a released handle is
// skipped, and a script error inside the callback is logged with its traceback (by the call) and
// the native caller goes on, so a failing callback never stops the client or the operation that
// called it.
template <class... A>
struct ScriptCall {
  ::lua::LuaFunction function;
  void operator()(A... args) const {
    if (function.IsAlive()) (void)function.Call(args...);
  }
};

// The callback over a script function; none (an empty function) for a null handle (a script's nil),
// so holders see that no callback is set.
template <class... A>
std::function<void(A...)> Callback(::lua::LuaFunction function) {
  if (function.IsNull()) return {};
  return ScriptCall<A...>{std::move(function)};
}

// The script function a callback was made from; null for a native callback or none.
template <class... A>
::lua::LuaFunction ScriptOf(const std::function<void(A...)>& callback) {
  const auto* call = callback.template target<ScriptCall<A...>>();
  return call != nullptr ? call->function : ::lua::LuaFunction();
}

// A list of bound value objects (vectors, colours) as scripts hand it over (a table of them), copied;
// a nil entry is the script's error.
template <class T>
std::vector<T> Values(const std::vector<T*>& given) {
  std::vector<T> values;
  values.reserve(given.size());
  for (const T* value : given) {
    if (value == nullptr) throw std::invalid_argument("a list entry is nil");
    values.push_back(*value);
  }
  return values;
}

}  // namespace Corvane::binding
