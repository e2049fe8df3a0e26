#pragma once
// PhysicsStepSystem: the framework system that steps the physics once per tick. It integrates
// every active SimBody (gravity, drag, angular velocity), bounces it off the static colliders it
// meets (in sub-steps no longer than the body's radius, so a body never passes through a wall in
// one tick below 16 radii of travel), then finds the trigger overlaps of every dynamic and
// kinematic collider and raises the contact signals of PhysicsSignals.h.
//
// Bodies do not collide with each other or with kinematic colliders. Each body is stepped from its
// own state and the static colliders only, so the result does not depend on entity order.
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

class ComponentRegistry;
class AssetTypes;

class PhysicsStepSystem final : public SimSystem {
 public:
  PhysicsStepSystem() : SimSystem("PhysicsStepSystem") {}

  void Update(Frame& frame) override;
};

// Registers SimCollider, SimBody, CharacterMover and the PhysicsContacts singleton, in that order.
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Registers the PhysicsSettings asset and the plain templates of the three physics components.
void RegisterPhysicsAssets(AssetTypes& types);

}  // namespace simfw
