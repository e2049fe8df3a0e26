#include "framework/startup/Main.h"

#include "framework/facade/AppFacade.h"
#include "framework/lua/LuaManager.h"

namespace Corvane {

void Main::Awake() {
  LuaManager::bindingSteps = ScriptBindings;
  AppFacade::Instance().StartUp(Config);
}

}  // namespace Corvane
