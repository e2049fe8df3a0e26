#pragma once
// Exposes the UI controls, the per-object script behaviour and the list items to the scripts.
// Called by BindFrameworkScriptClasses after the engine and framework classes.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindBehaviourClasses(::lua::LuaState& state);

}  // namespace Corvane
