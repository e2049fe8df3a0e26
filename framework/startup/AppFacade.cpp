// AppFacade, declared in facade/ so that every area reaches the process's facade, is defined here:
// its construction registers the start-up commands, which know every manager.
#include "framework/facade/AppFacade.h"

#include "framework/startup/ConfigCommand.h"
#include "framework/startup/StartUpCommand.h"
#include "net/NotiConst.h"

namespace Corvane {

AppFacade& AppFacade::Instance() {
  static AppFacade instance;
  return instance;
}

AppFacade::AppFacade() {
  RegisterCommand(std::string(NotiConst::CONFIG_SETTING), CommandOf<ConfigCommand>());
  RegisterCommand(std::string(NotiConst::START_UP), CommandOf<StartUpCommand>());
}

void AppFacade::StartUp(const std::string& configName) {
  const std::string configSetting(NotiConst::CONFIG_SETTING);
  const std::string startUp(NotiConst::START_UP);
  SendMessageCommand(configSetting, configName);
  SendMessageCommand(startUp);
  RemoveMultiCommand({startUp, configSetting});
}

}  // namespace Corvane
