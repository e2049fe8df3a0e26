#pragma once
// What scripts see of the audience: GuanZhongManager with its spectator list "guanzhongs" and
// SetGuanZhongInfo; the spectators ("Guanzhong") only as components. Part of the match view
// binding step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindAudienceScriptClasses(::lua::LuaState& state);

}  // namespace Match
