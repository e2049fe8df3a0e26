#pragma once
// A collider's placement kept with the bytes it was made from, for the scene's walks that place the same
// colliders again and again.
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsScene.h"
#include "platform/simfw/physics/SameBytes.h"
#include "platform/simfw/physics/SimCollider.h"

namespace simfw::physics {

// A placement and the collider and transform bytes it was made from: made again only when they
// differ, and then, for the same collider, only moved and turned.
class CachedPlacement {
 public:
  // Whether the placement had to be made again.
  bool Refresh(const SimCollider& collider, const SimTransform& transform) noexcept {
    if (Holds(collider, transform)) {
      return false;
    }
    Make(collider, transform);
    return true;
  }
  const Placement& For(const SimCollider& collider, const SimTransform& transform) noexcept {
    return Holds(collider, transform) ? placement_ : Make(collider, transform);
  }
  [[nodiscard]] const Placement& Placed() const noexcept { return placement_; }
  // Made again at the next check, whatever the bytes.
  void Forget() noexcept { made_ = false; }

 private:
  [[nodiscard]] bool Holds(const SimCollider& collider, const SimTransform& transform) const noexcept {
    // The transform first: a moving collider's differs every tick.
    return made_ && SameBytes(kept_.transform, transform) && SameBytes(kept_.collider, collider);
  }

  // Out of line: the checks above stay small where they are inlined.
  [[gnu::noinline]] const Placement& Make(const SimCollider& collider, const SimTransform& transform) noexcept {
    kept_.transform = transform;
    WorldShape& shape = placement_.shape;
    if (made_ && SameBytes(kept_.collider, collider)) {
      // The shape makers keep the centre and the rotation they are given (a sphere none) and derive
      // the rest from the collider alone.
      shape.center = transform.position + collider.TurnedCenter(transform.rotation);
      if (shape.kind != ColliderShape::Sphere) {
        shape.rotation = transform.rotation;
      }
    } else {
      kept_.collider = collider;
      shape = collider.InWorld(transform);
      made_ = true;
    }
    placement_.bounds = BroadBox::Bounds(shape);
    return placement_;
  }

  // Kept 16-aligned: the checks read the kept bytes straight from memory.
  struct alignas(16) Kept {
    SimCollider collider;
    SimTransform transform;
  } kept_{};
  Placement placement_{};
  bool made_ = false;
};

}  // namespace simfw::physics
