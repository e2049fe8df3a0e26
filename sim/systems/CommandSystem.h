#pragma once
// Executes the tick's player commands, slot by slot in ascending order. A command that names a slot
// outside the match (not one of the session's player slots) is rejected with a logged error.
#include "platform/simfw/systems/SimSystem.h"

namespace Sim::Custom::System {

class CommandSystem final : public simfw::SimUpdateSystem {
 public:
  CommandSystem() : SimUpdateSystem("CommandSystem") {}

  void Update(simfw::Frame& frame) override;
};

}  // namespace Sim::Custom::System
