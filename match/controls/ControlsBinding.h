#pragma once
// What scripts see of the match controls: the fight panel's simulation listener and the result
// list's player line (on the lobby's PlayerBase, so the lobby's step runs first). Part of the match
// library's binding step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindControlsScriptClasses(::lua::LuaState& state);

}  // namespace Match
