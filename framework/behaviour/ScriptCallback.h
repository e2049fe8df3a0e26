#pragma once
// Calls a script function handle held by a control's listener. A released handle or a script error is
// logged with the handle's own message ("LuaFunction has been disposed" or the traceback) and goes no
// further, so one failing callback never stops the other listeners of the same event.
#include <spdlog/spdlog.h>

#include "platform/lua/Stack.h"

namespace Corvane {

template <class... A>
void CallScriptCallback(const ::lua::LuaFunction& func, const A&... args) {
  const ::lua::CallResult r = func.Call(args...);
  if (!r.ok) spdlog::error("script callback {}: {}", func.Name(), r.error);
}

// The same, but only when the handle is still alive; an absent or released one does nothing.
template <class... A>
void CallScriptCallbackIfAlive(const ::lua::LuaFunction& func, const A&... args) {
  if (func.IsAlive()) CallScriptCallback(func, args...);
}

}  // namespace Corvane
