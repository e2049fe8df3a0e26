#pragma once
// The framework's binding step (see framework/lua/ScriptBindingStep.h): exposes the engine classes,
// the framework's managers and helpers, the UI controls and behaviours, the config tables and the
// network messages to the scripts. Each area adds its classes in a function of its own, called here
// in a fixed order (bases before the classes deriving from them). Engine objects read as destroyed in
// scripts once the engine has freed them.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindFrameworkScriptClasses(::lua::LuaState& state);

}  // namespace Corvane
