#pragma once
// Exposes the gesture record that InputManager hands its listeners (class "Gesture", read-only
// fields; `type` is the event name) to the scripts.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindGestureClass(::lua::LuaState& state);

}  // namespace Corvane
