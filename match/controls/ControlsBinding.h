#pragma once
// The match controls' script binding step (contract in framework/lua/ScriptBindingStep.h): the fight
// panel's simulation listener and the result list's player line, on the lobby's PlayerBase, so it
// runs after the lobby's step. A step of its own: the controls sit above the battle scene whose
// binding step is the match library's.
#include "platform/lua/LuaState.h"

namespace Match {

void BindControlsScriptClasses(::lua::LuaState& state);

}  // namespace Match
