#pragma once
// What scripts see of the frame-sync touch controls, the offline joysticks and the pads' press
// detector: their fields and operations under the names the scripts use.
#include "platform/lua/LuaState.h"

namespace FrameSync {

void BindControls(::lua::LuaState& state);

}  // namespace FrameSync
