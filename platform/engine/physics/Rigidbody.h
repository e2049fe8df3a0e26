#pragma once
// A rigid body: the settings and velocities of a body of the engine's physics. There is no solver
// here: nothing moves the object, applies gravity or drag, or resolves contacts (the client moves
// its bodies itself); the body is state the client reads and writes. Forces added are turned into
// velocity at the next physics step, by their mode, and the frozen position axes get none of it.
// Its presence makes its object's colliders (and those below) report triggers. Main thread only.
#include <cstdint>

#include "platform/engine/Component.h"

namespace engine {

// The engine's bit values.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};
[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) noexcept {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) noexcept {
  return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flags)) == static_cast<std::uint32_t>(flags);
}

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
// Force: newtons over the step (x step / mass); Acceleration: x step; Impulse: / mass;
// VelocityChange: as given.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  [[nodiscard]] float GetMass() const noexcept { return mass_; }
  // Values at or below 0 are ignored.
  void SetMass(float mass) noexcept {
    if (mass > 0.0f) mass_ = mass;
  }
  [[nodiscard]] float GetDrag() const noexcept { return drag_; }
  void SetDrag(float drag) noexcept { drag_ = drag; }
  [[nodiscard]] float GetAngularDrag() const noexcept { return angularDrag_; }
  void SetAngularDrag(float drag) noexcept { angularDrag_ = drag; }
  [[nodiscard]] float GetMaxAngularVelocity() const noexcept { return maxAngularVelocity_; }
  void SetMaxAngularVelocity(float radiansPerSecond) noexcept { maxAngularVelocity_ = radiansPerSecond; }
  [[nodiscard]] bool GetUseGravity() const noexcept { return useGravity_; }
  void SetUseGravity(bool use) noexcept { useGravity_ = use; }
  [[nodiscard]] bool IsKinematic() const noexcept { return kinematic_; }
  void SetKinematic(bool kinematic) noexcept { kinematic_ = kinematic; }
  [[nodiscard]] RigidbodyInterpolation GetInterpolation() const noexcept { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode) noexcept { interpolation_ = mode; }
  [[nodiscard]] CollisionDetectionMode GetCollisionDetectionMode() const noexcept { return collisionDetection_; }
  void SetCollisionDetectionMode(CollisionDetectionMode mode) noexcept { collisionDetection_ = mode; }
  [[nodiscard]] RigidbodyConstraints GetConstraints() const noexcept { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints) noexcept { constraints_ = constraints; }

  // World space, units (radians for the angular one) per second.
  [[nodiscard]] Vector3 GetVelocity() const noexcept { return velocity_; }
  void SetVelocity(Vector3 velocity) noexcept { velocity_ = velocity; }
  [[nodiscard]] Vector3 GetAngularVelocity() const noexcept { return angularVelocity_; }
  void SetAngularVelocity(Vector3 velocity) noexcept { angularVelocity_ = velocity; }

  // Ignored on a kinematic body.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // "mass", "drag", "angularDrag", "useGravity", "isKinematic".
  void ReadProperties(const PropertyMap& properties) override;

 private:
  friend class PhysicsScene;
  // Turns the forces added since the last step into velocity.
  void ApplyForces(float step) noexcept;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float maxAngularVelocity_ = 7.0f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  Vector3 pendingForce_{};         // x step / mass at the step
  Vector3 pendingAcceleration_{};  // x step
  Vector3 pendingVelocity_{};      // as is
  bool queued_ = false;            // in the scene's list of bodies to step
};

}  // namespace engine
