#pragma once
// Hands the physics step's contacts to the goal and penalty-zone components the match state names:
// trigger entries and exits to the red goal, the blue goal, the red zone and the blue zone, collision
// entries to the two goals, in that order. Each component checks whether the contact is its own.
#include "platform/simfw/physics/PhysicsSignals.h"
#include "platform/simfw/systems/SimSystem.h"

namespace Sim::Custom::System {

class PhysicsSystem final : public simfw::SimSignalSystem,
                            public simfw::ISignalTriggerEntered,
                            public simfw::ISignalTriggerStaying,
                            public simfw::ISignalTriggerExited,
                            public simfw::ISignalCollisionEntered,
                            public simfw::ISignalCollisionStaying,
                            public simfw::ISignalCollisionExited {
 public:
  PhysicsSystem() : SimSignalSystem("PhysicsSystem") {}

  void TriggerEntered(simfw::Frame& frame, const simfw::TriggerContact& contact) override;
  void TriggerStaying(simfw::Frame& /*frame*/, const simfw::TriggerContact& /*contact*/) override {}
  void TriggerExited(simfw::Frame& frame, const simfw::TriggerContact& contact) override;
  void CollisionEntered(simfw::Frame& frame, const simfw::CollisionContact& contact) override;
  void CollisionStaying(simfw::Frame& /*frame*/, const simfw::CollisionContact& /*contact*/) override {}
  void CollisionExited(simfw::Frame& /*frame*/, const simfw::CollisionContact& /*contact*/) override {}
};

}  // namespace Sim::Custom::System
