#pragma once
// The UI toolkit as scripts see it: canvases, rectangle transforms, graphics, controls with their
// events, scroll views and layout, each public member under its script name. A control's event
// (onClick, onValueChanged) reads as a handle on that control: scripts add, remove and invoke
// listeners through it, and it does nothing once its control is destroyed. Runs after the engine's
// object classes and cameras are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindUiToolkitClasses(::lua::LuaState& state);

}  // namespace Corvane
