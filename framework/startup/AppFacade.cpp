// AppFacade, declared in facade/ so that every area reaches the process's facade, is defined here:
// its construction registers the start-up commands, which know every manager.
#include "framework/facade/AppFacade.h"

#include "framework/startup/ConfigCommand.h"
#include "framework/startup/StartUpCommand.h"

namespace Corvane {

AppFacade& AppFacade::Instance() {
  static AppFacade instance;
  return instance;
}

AppFacade::AppFacade() {
  RegisterCommand(kConfigSetting, CommandOf<ConfigCommand>());
  RegisterCommand(kStartUp, CommandOf<StartUpCommand>());
}

void AppFacade::StartUp(const std::string& configName) {
  SendMessageCommand(kConfigSetting, configName);
  SendMessageCommand(kStartUp);
  RemoveMultiCommand({kStartUp, kConfigSetting});
}

}  // namespace Corvane
