#pragma once
// The frame-sync ball's binding step (see framework/lua/ScriptBindingStep.h): the ball, its
// physics companion and the trail kinds. Runs after the frame-sync path's step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindFramesyncBallScriptClasses(::lua::LuaState& state);

}  // namespace Match
