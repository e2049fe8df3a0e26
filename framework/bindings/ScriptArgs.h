#pragma once
// Shapes shared by the binding files: a failed Result raised as the script call's error, a loose
// script value (number, text, boolean) as the utility library takes it, and a Lua function handle
// as a native callback that skips a released handle.
#include <stdexcept>
#include <string>
#include <utility>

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

// A native callback over a script function: a null or released handle is skipped, a script error
// is logged by the call.
template <class... A>
auto Callback(::lua::LuaFunction function) {
  return [function = std::move(function)](A... args) {
    if (function.IsAlive()) (void)function.Call(args...);
  };
}

}  // namespace Corvane::binding
