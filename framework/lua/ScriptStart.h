#pragma once
// The script part of the boot: start the state, run "Logic/Game" and "Logic/Network", then call
// Game.OnInitOK. Stops at the first step that fails (logged), so Game.OnInitOK runs only after both
// files ran. Main thread only.
namespace Corvane {

class LuaManager;

[[nodiscard]] bool StartScripts(LuaManager& manager);

}  // namespace Corvane
