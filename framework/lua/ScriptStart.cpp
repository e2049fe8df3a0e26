/*
 * Runs the boot steps in order; a missing Game.OnInitOK or an error inside it also gives false,
 * through CallMethod's empty result.
 */
#include "framework/lua/ScriptStart.h"

#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"

namespace Corvane {

bool StartScripts(LuaManager& manager) {
  if (!manager.InitStart()) return false;
  if (!manager.DoFile("Logic/Game").ok || !manager.DoFile("Logic/Network").ok) return false;
  return Util::CallMethod("Game", "OnInitOK").has_value();
}

}  // namespace Corvane
