/*
 * Casts the ray in the fixed-point world and turns the ids it hit into scene components.
 */
#include "platform/physfix/scene/PhysRaycast.h"

#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {

std::optional<PhysRaycastHit> PhysRaycast::Raycast(const PhysWorldManager& manager, const PhysVector3& origin, const PhysVector3& direction,
                                                   PhysFixed maxDistance, std::int32_t layerMask) {
  const auto hit = manager.World().Raycast(origin, direction, maxDistance, layerMask);
  if (!hit) {
    return std::nullopt;
  }
  // The hit names only a collider, so its body id is looked up to find the rigid body and
  // transform.
  const PhysBodyId body = manager.World().BodyOf(hit->collider);
  return PhysRaycastHit{manager.FindCollider(hit->collider), manager.FindRigidBody(body), manager.FindTransform(body), hit->point, hit->normal,
                        hit->distance};
}

}  // namespace physfix
