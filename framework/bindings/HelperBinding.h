#pragma once
// The framework's small classes, enumerations and name constants that scripts see: scene names,
// the panel layer and load-mode enumerations, match-length settings and the simulation's game
// data, the hero-name enumeration, the frame counter, the frame-rate meter, the clipboard, the
// raycast results, the login component and the identity check with its reply records.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindHelperClasses(::lua::LuaState& state);

}  // namespace Corvane
