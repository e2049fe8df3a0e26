#include "framework/startup/Main.h"

#include "framework/facade/AppFacade.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/store/StoreSdk.h"

namespace Corvane {

void Main::Awake() {
  // The store SDK completes its requests on the main thread: from here on, once every frame.
  engine::Engine::Current().AddPump("store SDK", [] { store::Current().Pump(); });
  LuaManager::bindingSteps = ScriptBindings;
  AppFacade::Instance().StartUp(Config);
}

}  // namespace Corvane
