#pragma once
// Hands the script socket's events to the scripts: for a message whose body is a NetworkManager
// event (id, buffer), calls Network.OnSocket(id, payload bytes) by name, the payload being what a
// received body holds after its id, or the whole buffer of a local event; any other body does
// nothing. Start-up registers it under no name: it runs once something registers it for
// "DispatchMessage".
#include "framework/facade/ICommand.h"

namespace Corvane {

class SocketCommand : public ControllerCommand {
 public:
  void Execute(const IMessage& message) override;
};

}  // namespace Corvane
