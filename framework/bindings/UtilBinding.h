#pragma once
// Corvane.Util as scripts see it: every static of the utility library but the generic look-ups (the
// by-name call, the table getters and the message codec entry points are bound beside their own
// parts). Loose script values go through the library's own conversions; a failed conversion,
// parse or look-up is the script call's error.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindUtilClass(::lua::LuaState& state);

}  // namespace Corvane
