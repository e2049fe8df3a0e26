/*
 * Gathers forces into three pending sums, one per way of scaling, and folds them into velocity
 * once a step. The first force puts the body in the scene's list, and queued_ keeps later ones
 * from listing it twice until ApplyForces clears it.
 */
#include "platform/engine/physics/Rigidbody.h"

#include "platform/engine/physics/PhysicsScene.h"

namespace engine {

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force:
      pendingForce_ += force;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      // Uses the mass at the time of the call, whereas Force is divided by the mass at the step.
      pendingVelocity_ += force * (1.0f / mass_);
      break;
    case ForceMode::VelocityChange:
      pendingVelocity_ += force;
      break;
  }
  if (!queued_) {
    queued_ = true;
    PhysicsScene::Current().QueueForces(*this);
  }
}

void Rigidbody::ApplyForces(float step) noexcept {
  Vector3 change = pendingVelocity_ + pendingForce_ * (step / mass_) + pendingAcceleration_ * step;
  if (HasAll(constraints_, RigidbodyConstraints::FreezePositionX)) change.x = 0.0f;
  if (HasAll(constraints_, RigidbodyConstraints::FreezePositionY)) change.y = 0.0f;
  if (HasAll(constraints_, RigidbodyConstraints::FreezePositionZ)) change.z = 0.0f;
  velocity_ += change;
  pendingForce_ = pendingAcceleration_ = pendingVelocity_ = Vector3{};
  queued_ = false;
}

void Rigidbody::ReadProperties(const PropertyMap& p) {
  // Through the setter, so a mass of 0 or less never reaches the divisions above.
  SetMass(p.GetFloat("mass", mass_));
  drag_ = p.GetFloat("drag", drag_);
  angularDrag_ = p.GetFloat("angularDrag", angularDrag_);
  useGravity_ = p.GetBool("useGravity", useGravity_);
  kinematic_ = p.GetBool("isKinematic", kinematic_);
}

}  // namespace engine
