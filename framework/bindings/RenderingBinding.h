#pragma once
// The engine's cameras and renderers as scripts see them, every public member under its script
// name. Runs after the engine's object classes and asset kinds are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindRenderingKinds(::lua::LuaState& state);

}  // namespace Corvane
