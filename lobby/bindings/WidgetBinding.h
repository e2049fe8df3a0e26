#pragma once
// The halves of the lobby's binding step, run in this order by BindLobbyScriptClasses.
#include "platform/lua/LuaState.h"

namespace Lobby {

void BindWidgetClasses(::lua::LuaState& state);
void BindViewClasses(::lua::LuaState& state);
void BindHeroDisplayClasses(::lua::LuaState& state);

}  // namespace Lobby
