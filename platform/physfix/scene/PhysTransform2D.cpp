/*
 * Fills the 2D pose from the engine transform, dropping its z position and its turns about x and
 * y.
 */
#include "platform/physfix/scene/PhysTransform2D.h"

#include "platform/engine/Transform.h"

namespace physfix {

void PhysTransform2D::Initialize() {
  const engine::Transform* transform = GetTransform();
  const engine::Vector3 p = transform->Position();
  position = {PhysFixed::FromFloat(p.x), PhysFixed::FromFloat(p.y)};
  rotation = PhysFixed::FromFloat(transform->EulerAngles().z);
}

}  // namespace physfix
