#pragma once
// The match client's script binding step (contract in framework/lua/ScriptBindingStep.h): the
// simulation enumerations the scripts use, the configuration assets and components, the client
// animator state machines, the role and ball views, and the flag types of the in-match bus records.
// Runs after the framework's step, whose engine classes it builds on.
#include "platform/lua/LuaState.h"

namespace Match {

void BindMatchViewScriptClasses(::lua::LuaState& state);

}  // namespace Match
