/*
 * Looks up each beat's table and its Fire function once at construction, then calls that function
 * with the table as first argument and turns what comes back into a count of failures.
 */
#include "platform/lua/LuaLooper.h"

#include <spdlog/spdlog.h>

#include "platform/lua/Stack.h"

namespace lua {

LuaLooper::LuaLooper(LuaState& state)
    : update_(Find(state, "UpdateBeat")), late_(Find(state, "LateUpdateBeat")), fixed_(Find(state, "FixedUpdateBeat")) {}

LuaLooper::Beat LuaLooper::Find(LuaState& state, const char* name) {
  Beat beat{name, state.Globals().Get<LuaTable>(name).value_or(LuaTable()), {}};
  beat.fire = beat.table.Get<LuaFunction>("Fire").value_or(LuaFunction());
  if (!beat.fire.IsAlive()) spdlog::error("{} is missing: the script state was not started", name);
  return beat;
}

template <class... A>
int LuaLooper::Fire(const Beat& beat, const A&... args) {
  if (!beat.fire.IsAlive()) return 0;
  const CallResult result = beat.fire.Call(beat.table, args...);
  if (!result.ok) return 1;  // logged by the call
  // Each value returned is treated as one listener's error, so two values count as two failures; a
  // call that fails as a whole counts as one.
  for (const LuaValue& error : result.values) spdlog::error("{}: {}", beat.name, error.ToText());
  return static_cast<int>(result.values.size());
}

int LuaLooper::Update(float deltaTime, float unscaledDeltaTime) { return Fire(update_, deltaTime, unscaledDeltaTime); }
int LuaLooper::LateUpdate() { return Fire(late_); }
int LuaLooper::FixedUpdate(float fixedDeltaTime) { return Fire(fixed_, fixedDeltaTime); }

}  // namespace lua
