#pragma once
// PhysicsStepSystem: the framework system that steps the physics once per tick. It integrates
// every active SimBody (gravity, drag, angular velocity) in sub-steps of at most the body's radius
// (up to 16; a longer one, faster than that, is swept as the body's broad sphere and slides along
// what it meets), so its centre never crosses a static collider's face, and bounces it off the
// static colliders it touches. A body then found
// outside the world box (PhysicsSettings) is a fault: it is put back at the nearest point inside
// with its outward velocity removed, logged on verified ticks and counted in PhysicsContacts. Last
// the step finds the trigger overlaps of every dynamic and kinematic collider and raises the
// contact signals of PhysicsSignals.h.
//
// Bodies do not collide with each other or with kinematic colliders. Each body is stepped from its
// own state and the static colliders only, so the result does not depend on entity order.
#include "platform/simfw/systems/SimSystem.h"

namespace simfw {

class AssetDatabase;
class AssetTypes;
class ComponentRegistry;
class PhysicsSettings;

class PhysicsStepSystem final : public SimSystem {
 public:
  PhysicsStepSystem() : SimSystem("PhysicsStepSystem") {}

  void Update(Frame& frame) override;

 private:
  // The settings asset of the (read-only) database the frames use, looked up once.
  const AssetDatabase* settingsFrom_ = nullptr;
  const PhysicsSettings* settings_ = nullptr;
};

// Registers SimCollider, SimBody, CharacterMover and the PhysicsContacts singleton, in that order.
void RegisterPhysicsComponents(ComponentRegistry& registry);
// Registers the PhysicsSettings asset and the plain templates of the three physics components.
void RegisterPhysicsAssets(AssetTypes& types);

}  // namespace simfw
