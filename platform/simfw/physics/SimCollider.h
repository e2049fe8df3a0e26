#pragma once
// SimCollider: the physics shape of an entity, placed by the entity's SimTransform. A collider is
// static when its entity has neither a SimBody nor a CharacterMover, dynamic with an active SimBody,
// kinematic with a CharacterMover (or a switched-off SimBody). Triggers block nothing; they report
// the dynamic and kinematic colliders that overlap them. All-zero bytes: an enabled solid sphere of
// radius 0 on layer 0.
#include <cstdint>

#include "platform/fixed/SimBool.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/ShapeGeometry.h"

namespace simfw {

struct SimCollider {
  ColliderShape shape;
  std::int32_t layer;       // physics layer index, 0..31
  SimBool isTrigger;
  SimBool disabled;         // a switched-off collider takes part in nothing, queries included
  SimVector3 center;        // offset from the entity position, in the entity's frame
  SimVector3 halfExtents;   // box
  SimFixed radius;          // sphere and capsule
  SimFixed height;          // capsule, caps included, along the entity's local Y
  SimFixed bounciness;      // material: share of the approach speed given back, 0..1
  SimFixed friction;        // material: share of the impact that brakes sliding, 0..1

  [[nodiscard]] bool IsEnabled() const noexcept { return !static_cast<bool>(disabled); }
  void SetEnabled(bool enabled) noexcept { disabled = SimBool::From(!enabled); }

  // rotation * center: an upright offset (a standing capsule's) turned by a heading costs nothing.
  [[nodiscard]] SimVector3 TurnedCenter(const SimQuaternion& rotation) const noexcept {
    return center.x == SimFixed::kZero && center.z == SimFixed::kZero ? TurnedUp(rotation, center.y)
                                                                      : rotation * center;
  }

  [[nodiscard]] WorldShape InWorld(const SimTransform& transform) const noexcept {
    const SimVector3 at = transform.position + TurnedCenter(transform.rotation);
    switch (shape) {
      case ColliderShape::Box:
        return WorldShape::Box(at, halfExtents, transform.rotation);
      case ColliderShape::Capsule:
        return WorldShape::Capsule(at, radius, height, transform.rotation);
      case ColliderShape::Sphere:
        break;
    }
    return WorldShape::Sphere(at, radius);
  }
  // Radius of the smallest sphere about the shape's centre that holds it.
  [[nodiscard]] SimFixed BroadRadius() const noexcept { return InWorld(SimTransform{}).BroadRadius(); }
};

}  // namespace simfw
