#pragma once
// Exposes the config table rows to the scripts: AbstractEntity and each entity class with one
// read-and-write field per column (and a constructor), and the Corvane.Util list getters, which
// raise the load's error as a script error.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindConfigTables(::lua::LuaState& state);

}  // namespace Corvane
