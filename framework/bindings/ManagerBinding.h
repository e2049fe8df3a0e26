#pragma once
// The members of the framework's managers as scripts see them: the script state's manager, assets,
// the start-up manager, gestures, delayed calls, scenes, the key-value store, the worker, the
// interval ticker, panels and the animation table. Runs after the manager classes are registered
// (ScriptBinding.cpp), so each call here extends its class.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindManagerMembers(::lua::LuaState& state);

}  // namespace Corvane
