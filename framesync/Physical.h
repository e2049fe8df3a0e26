#pragma once
// Physical: a small float rigid-body integrator a scene can attach beside the engine's physics and
// the deterministic package. Nothing of the match uses it; it is not deterministic across builds.
//
// Each physics step (FixedUpdate, fdt = the fixed step), in single precision, with m = mass:
//   1. every velocity component whose force component is not 0 gains force / m * fdt;
//   2. air friction: every non-zero component moves toward 0 by airFrictionForce / m * fdt, stopping
//      at 0 rather than changing sign;
//   3. gravity (when on): v.y -= gravityForce * fdt, except that a positive v.y which would reach or
//      pass 0 becomes 0 for this step;
//   4. the object moves by v * fdt along its own axes; each locked position axis is put back and its
//      velocity component zeroed.
// The step never turns the body, so it has no rotation locks. Friction against recorded contact
// faces is not offered: nothing records such faces, and without them the step is the same in
// contact or not.
// Collisions: a started collision with another Physical sends that body off along the negated sum
// of the contact normals (OnCollisionEnter); objects without a Physical are ignored. The engine has
// no collision reports yet, so the caller that detects the contact calls these hooks.
// Main thread only.
#include <span>

#include "platform/engine/Component.h"

namespace Custom::Physical {

struct PhysicalProperties {
  bool gravity = true;
  float mass = 1.0f;
  float modulusElasticity = 0.5f;  // share of the struck speed a body keeps when sent off
  float gravityForce = 9.81f;     // units / s^2
  float airFrictionForce = 1.0f;  // units / s^2 per unit of mass
};

struct LockPosition {
  bool x = false;
  bool y = false;
  bool z = false;
};

class Physical : public engine::Behaviour {
 public:
  engine::Vector3 velocity;  // units / s, in the object's own axes
  engine::Vector3 force;     // constant, applied every step
  PhysicalProperties properties;
  LockPosition lockPosition;

  // World position before the last step's move.
  engine::Vector3 lastPosition;
  // True from a collision start with another Physical until its end.
  bool contact = false;
  // The last physics step's length, seconds.
  float fdt = 0.0f;

  // A collision with `other` began; `contactNormals` are the collision's contact normals.
  void OnCollisionEnter(const engine::GameObject& other, std::span<const engine::Vector3> contactNormals);
  void OnCollisionExit(const engine::GameObject& other);

  // "force", "gravity", "mass", "modulusElasticity", "gravityForce", "airFrictionForce",
  // "lockPositionX", "lockPositionY", "lockPositionZ".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void FixedUpdate() override;
};

}  // namespace Custom::Physical
