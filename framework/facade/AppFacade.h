#pragma once
// The client's facade. Its construction registers the two start-up commands (NotiConst names),
// "ConfigSetting" (reads the INI configuration) and "StartUp" (adds the managers); StartUp runs both
// once and then removes them, so a later StartUp does nothing. Defined by the start-up
// (startup/AppFacade.cpp), which knows the commands. Main thread only.
#include <string>

#include "framework/facade/Facade.h"

namespace Corvane {

class AppFacade : public Facade {
 public:
  // The process's facade, made on first use. Tests may make their own: it registers the commands again.
  [[nodiscard]] static AppFacade& Instance();

  AppFacade();
  // Reads the INI resource "Config/<configName>" into AppConst, then adds every manager.
  void StartUp(const std::string& configName);
};

}  // namespace Corvane
