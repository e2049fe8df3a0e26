#pragma once
// Exposes the virtual-camera rig to the scripts: virtual cameras with their lens, body and aim
// settings, the brain with its blends and live camera, and target groups. The settings and poses
// cross as values (read, change, write back); the components are registered by their type names so
// that scripts add them with AddComponent.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindCameraRigClasses(::lua::LuaState& state);

}  // namespace Corvane
