#pragma once
// The framework's transform component: world position (world units, Y up) and rotation. Carried by
// every entity that has a place in the world (roles, the ball, markers, colliders).
#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector3.h"

namespace simfw {

struct SimTransform {
  SimVector3 position;
  SimQuaternion rotation = SimQuaternion::kIdentity;
};

}  // namespace simfw
