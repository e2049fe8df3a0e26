#pragma once
// Exposes the two 2D skeletal-animation runtimes to the scripts: the armature component (play and
// fade in by name, stop, its states and "complete" event) and the skeleton graphic with its
// animation state of tracks and their entries, and the animation sets both play from. A state
// reached through a skeleton graphic and an event reached through its owner do nothing (read nil)
// once the owner is destroyed; track entries are shared, so a script may keep one after it left
// its track. Listeners are script functions under the one callback rule (binding::Callback).
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindSkeletalClasses(::lua::LuaState& state);

}  // namespace Corvane
