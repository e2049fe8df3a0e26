#pragma once
// Hands the physics step's contacts to the goal and penalty-zone components the match state names.
#include "platform/simfw/SimSystem.h"

namespace Sim::Custom::System {

class PhysicsSystem final : public simfw::SimSignalSystem {
 public:
  PhysicsSystem() : SimSignalSystem("PhysicsSystem") {}
};

}  // namespace Sim::Custom::System
