#include "framework/startup/Main.h"

#include "framework/facade/AppFacade.h"

namespace Corvane {

void Main::Awake() { AppFacade::Instance().StartUp(Config); }

}  // namespace Corvane
