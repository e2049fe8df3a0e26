#pragma once
// Exposes the deterministic physics package's bodies to the scripts, over the numbers and vectors
// the engine kinds bind: rigid bodies (mass, drag, gravity, kinematic, constraints, velocities,
// forces), the sphere, box and capsule colliders with their surface and material, the fixed-point
// transforms (3D and 2D) and ways to make fixed-point numbers and vectors without floats.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindFixedPhysicsClasses(::lua::LuaState& state);

}  // namespace Corvane
