#pragma once
// The developer tools' script binding step (contract in framework/lua/ScriptBindingStep.h): the
// test scripts' account record "TestAccount" (New(id, name, sex); id, name, sex).
#include "platform/lua/LuaState.h"

namespace DevTools {

void BindDevtoolsScriptClasses(::lua::LuaState& state);

}  // namespace DevTools
