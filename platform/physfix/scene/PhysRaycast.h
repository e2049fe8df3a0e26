#pragma once
// PhysRaycast: ray queries against a manager's world, answered with the scene components hit.
#include <cstdint>
#include <optional>

#include "platform/physfix/PhysVector3.h"

namespace physfix {

class PhysCollider;
class PhysRigidBody;
class PhysTransform;
class PhysWorldManager;

struct PhysRaycastHit {
  PhysCollider* collider = nullptr;
  PhysRigidBody* rigidbody = nullptr;  // null for a static collider
  PhysTransform* transform = nullptr;  // null when its object has none
  PhysVector3 point;
  PhysVector3 normal;
  PhysFixed distance;
};

class PhysRaycast {
 public:
  // The nearest solid collider on a layer of layerMask (bit n = layer n; -1 every layer) within
  // maxDistance along direction (any length but zero); see PhysWorld::Raycast.
  [[nodiscard]] static std::optional<PhysRaycastHit> Raycast(const PhysWorldManager& manager, const PhysVector3& origin,
                                                             const PhysVector3& direction, PhysFixed maxDistance,
                                                             std::int32_t layerMask = -1);
};

}  // namespace physfix
