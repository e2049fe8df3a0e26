#pragma once
// What scripts see of the match presentation: the cameras and their rig, the effects, the dissolve,
// the character assembly (on the framework's UCharacterManager) and the engine classes they take.
// A binding step (framework/lua/ScriptBindingStep.h): after the framework's.
#include "platform/lua/LuaState.h"

namespace Presentation {

void BindPresentationScriptClasses(::lua::LuaState& state);

}  // namespace Presentation
