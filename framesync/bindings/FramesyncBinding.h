#pragma once
// The frame-sync path's binding step (see framework/lua/ScriptBindingStep.h): its fixed-point
// numbers, role states, state machines, controllers, physics bridge and wall shield, under the
// names the scripts use. Runs after the framework's step (it derives from the engine classes).
#include "platform/lua/LuaState.h"

namespace FrameSync {

void BindFramesyncScriptClasses(::lua::LuaState& state);

}  // namespace FrameSync
