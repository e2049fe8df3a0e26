#pragma once
// The match library's binding step (see framework/lua/ScriptBindingStep.h): the configuration, the
// animator machines and the views (match/bindings), then the battle scene hub, the match event
// bridge, the model registry, the score record, the in-match bus records and the match HUD
// (match/bindings/HudBinding.h). Runs after the
// framework's step.
#include "platform/lua/LuaState.h"

namespace Match {

void BindMatchScriptClasses(::lua::LuaState& state);

}  // namespace Match
