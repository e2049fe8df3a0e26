#pragma once
// The engine's and the packages' kinds the framework's members take and give: value types
// (vectors, rotations, colours), assets (templates, textures, fonts, shaders, materials, meshes),
// load operations, physics hit records, lights and particle renderers, tweens, timeline directors,
// and the fixed-point physics package's numbers, vectors, hit records and components. Runs after
// the engine's object classes are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindEngineKinds(::lua::LuaState& state);

}  // namespace Corvane
