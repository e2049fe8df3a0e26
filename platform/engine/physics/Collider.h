#pragma once
// Colliders: the shapes that physics queries and triggers see. A collider takes part while it is
// enabled on an object active in the hierarchy; its shape follows its transform (centre in local
// space, sizes scaled by the world scale as engines scale them). Main thread only.
//
// Triggers: once per physics step the scene compares which colliders overlap; a pair in which
// one collider is a trigger and at least one side has a rigid body (on its object or above) is
// reported on the step it starts touching (OnTriggerEnter) and on the step it stops (OnTriggerExit;
// also when one side is disabled, deactivated or destroyed, so that lists kept by receivers stay
// true). Reports go to every active and enabled TriggerReceiver behaviour on each collider's
// object, and on its rigid body's object when that is another, with the other collider; each call
// is isolated as a hook.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/physics/ConvexShape.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
 public:
  [[nodiscard]] bool IsTrigger() const noexcept { return isTrigger_; }
  void SetTrigger(bool trigger) noexcept { isTrigger_ = trigger; }
  // Local space.
  [[nodiscard]] Vector3 GetCenter() const noexcept { return center_; }
  void SetCenter(Vector3 center) noexcept { center_ = center; }
  // The rigid body on this object or the nearest one above it; null when none. Kept until an
  // object gains or loses a component or a parent.
  [[nodiscard]] Rigidbody* GetAttachedRigidbody() const;
  // The shape as it stands now, in world space.
  [[nodiscard]] virtual convex::Shape WorldShape() const = 0;

  // "isTrigger", "center"; subclasses read their sizes.
  void ReadProperties(const PropertyMap& properties) override;

 protected:
  Collider() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool isTrigger_ = false;
  Vector3 center_{};
  mutable Rigidbody* attached_ = nullptr;
  mutable std::uint64_t attachedVersion_ = 0;
};

// Sizes are local; world half extents = size / 2 x the world scale.
class BoxCollider : public Collider {
 public:
  [[nodiscard]] Vector3 GetSize() const noexcept { return size_; }
  void SetSize(Vector3 size) noexcept { size_ = size; }
  [[nodiscard]] convex::Shape WorldShape() const override;
  // As Collider, and "size".
  void ReadProperties(const PropertyMap& properties) override;

 private:
  Vector3 size_ = Vector3::One();
};

// World radius = radius x the largest world scale axis.
class SphereCollider : public Collider {
 public:
  [[nodiscard]] float GetRadius() const noexcept { return radius_; }
  void SetRadius(float radius) noexcept { radius_ = radius; }
  [[nodiscard]] convex::Shape WorldShape() const override;
  // As Collider, and "radius".
  void ReadProperties(const PropertyMap& properties) override;

 private:
  float radius_ = 0.5f;
};

// Along local axis `direction` (0 x, 1 y, 2 z): total height (caps included) scaled by that axis
// of the world scale, radius by the larger of the other two.
class CapsuleCollider : public Collider {
 public:
  [[nodiscard]] float GetRadius() const noexcept { return radius_; }
  void SetRadius(float radius) noexcept { radius_ = radius; }
  [[nodiscard]] float GetHeight() const noexcept { return height_; }
  void SetHeight(float height) noexcept { height_ = height; }
  [[nodiscard]] int GetDirection() const noexcept { return direction_; }
  // Values outside 0..2 are ignored.
  void SetDirection(int axis) noexcept {
    if (axis >= 0 && axis <= 2) direction_ = axis;
  }
  [[nodiscard]] convex::Shape WorldShape() const override;
  // As Collider, and "radius", "height", "direction".
  void ReadProperties(const PropertyMap& properties) override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

// A behaviour told of the triggers its object's colliders (or its rigid body's) enter and leave.
class TriggerReceiver {
 public:
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 protected:
  ~TriggerReceiver() = default;
};

}  // namespace engine
