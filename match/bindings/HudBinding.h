#pragma once
// The match HUD's script binding step (contract in framework/lua/ScriptBindingStep.h): the tip
// effect ids, the ground line, the direction arrow, the stamina bar, the floating tip and the
// screen element that follows a world target. Runs after the framework's step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindMatchHudScriptClasses(::lua::LuaState& state);

}  // namespace Match
