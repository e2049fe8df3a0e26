#pragma once
// Exposes the touch-gesture package to the scripts: the gesture record that InputManager hands its
// listeners (class "Gesture", read-only fields; `type` is the event name), the event names
// ("GestureEvent", name to itself, so `g.type == GestureEvent.TouchDrag`) and the swipe directions
// ("SwipeDirection"); and, over the engine's bound behaviours, the recogniser with its settings and
// switches ("GestureRecognizer", a component scripts find by that type name on InputManager's child
// object).
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindGestureClass(::lua::LuaState& state);
void BindGestureRecognizerClass(::lua::LuaState& state);

}  // namespace Corvane
