#pragma once
#include "framework/facade/ICommand.h"

namespace Corvane {

// Lets a failed connect of the lobby and battle connections reach the scripts, adds the framework's
// managers to the manager object in their fixed order (each initialises as it is added, so it may
// use the ones before it), puts the loading view on "GlobalGenerator" when that object exists, and
// adds the game manager last. Stops at the first manager that cannot be added.
class StartUpCommand : public ControllerCommand {
 public:
  static constexpr const char* kLoadingViewObjectName = "GlobalGenerator";
  void Execute(const IMessage& message) override;
};

}  // namespace Corvane
