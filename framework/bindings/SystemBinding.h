#pragma once
// The engine's services as scripts see them: the screen (size, orientation), time (frame and fixed
// steps, the time scale), input (keys, mouse, axes, touches), the application (platform, device
// folders, frame-rate target, reachability, quitting), the render settings, and HTTP web requests
// whose completion a script function can wait for. Runs after the engine's object classes, value
// types and load operations are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindSystemKinds(::lua::LuaState& state);

}  // namespace Corvane
