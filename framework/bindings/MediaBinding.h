#pragma once
// The engine's media kinds as scripts see them: textures (readable ones with their pixels, PNG
// files and atlas packing; render textures), sprite atlases (sprites are addressed by name, the
// text an image shows), audio clips, sources and the listener's master settings, and video clips
// with their player. Registers the audio components and the video player by type name, so that
// scripts add them to objects. Runs after the engine's object and asset classes are bound.
#include "platform/lua/LuaState.h"

namespace Corvane {

void BindMediaKinds(::lua::LuaState& state);

}  // namespace Corvane
