#pragma once
#include "framework/facade/ICommand.h"

namespace Corvane {

// Reads the INI resource named by the message body (a text) into AppConst.
class ConfigCommand : public ControllerCommand {
 public:
  void Execute(const IMessage& message) override;
};

}  // namespace Corvane
