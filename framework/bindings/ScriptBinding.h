#pragma once
// Exposes the client's native classes to the scripts. Each area adds its classes in a function of
// its own, called from BindScriptClasses in a fixed order (bases before the classes deriving from
// them). Engine objects read as destroyed in scripts once the engine has freed them.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindScriptClasses(::lua::LuaState& state);

}  // namespace Corvane
