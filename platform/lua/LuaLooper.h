#pragma once
// The per-frame pump that drives scripts through the beats of the base script: every frame
// "UpdateBeat" (listeners get deltaTime, unscaledDeltaTime in seconds), after the frame
// "LateUpdateBeat", every physics step "FixedUpdateBeat" (fixedDeltaTime). A listener's error is
// logged with its traceback as an error of that frame; the other listeners still run.
#include "platform/lua/LuaState.h"

namespace lua {

class LuaLooper {
 public:
  // `state` must be started and outlive the looper.
  explicit LuaLooper(LuaState& state);

  // Each returns how many listeners failed.
  int Update(float deltaTime, float unscaledDeltaTime);
  int LateUpdate();
  int FixedUpdate(float fixedDeltaTime);

 private:
  struct Beat {
    const char* name;
    LuaTable table;
    LuaFunction fire;
  };
  static Beat Find(LuaState& state, const char* name);
  template <class... A>
  static int Fire(const Beat& beat, const A&... args);

  Beat update_;
  Beat late_;
  Beat fixed_;
};

}  // namespace lua
