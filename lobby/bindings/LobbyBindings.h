#pragma once
// What the lobby adds to the client: its script classes, a binding step that runs after the
// framework's (see framework/lua/ScriptBindingStep.h), and its component types, named as templates
// name them (the UI component library, the widgets and the views). Main thread only.
#include "platform/lua/LuaState.h"

namespace Lobby {

// The lobby's widgets and views under the names scripts know them by, with their public fields (as
// read-write properties) and operations; also the engine kinds they hand over ("VideoPlayer",
// "RawImage").
void BindLobbyScriptClasses(::lua::LuaState& state);

// Registers every lobby component type by name; once, at start-up, before templates are read.
void RegisterLobbyComponentTypes();

}  // namespace Lobby
