#pragma once
// The match library's binding step (see framework/lua/ScriptBindingStep.h): the battle scene hub,
// the match event bridge, the model registry, the score record, the in-match bus records and the
// simulation's enums the scripts use. Runs after the framework's step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindMatchScriptClasses(::lua::LuaState& state);

}  // namespace Match
