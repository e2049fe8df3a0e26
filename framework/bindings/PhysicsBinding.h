#pragma once
// The engine's float physics as scripts see it: colliders (3D shapes, and the 2D ones kept as
// state), rigid bodies with their settings, velocities and forces, the raycast queries (a hit or
// nil; every hit, nearest first), the physics settings, and layer names and masks. Registers the
// colliders and the rigid body by type name, so that scripts add them to objects. Runs after the
// engine's object classes and the hit record are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindPhysicsKinds(::lua::LuaState& state);

}  // namespace Corvane
