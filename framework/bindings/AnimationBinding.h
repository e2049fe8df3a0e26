#pragma once
// Exposes the two 2D skeletal runtimes' components ("ArmatureComponent", "SkeletonGraphic") and the
// managers that play them for the scripts ("AnimationManager", "SkeletonAnimManager",
// "AnimationType"), the tweening library's tweens and sequences ("Tween", "Sequence") with a few
// shortcuts, and "TweenUtil". Called by BindFrameworkScriptClasses after the UI classes.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindAnimationClasses(::lua::LuaState& state);

}  // namespace Corvane
