#pragma once
// What the utility library's raycasts answer: whether something was hit, and the hit record of the
// engine's physics (IsPhycastHit) or of the fixed-point physics package (IsPhycastHitByFP). The
// records are valid until the end of the frame, as their colliders may go then.
#include "platform/engine/physics/Physics.h"
#include "platform/physfix/scene/PhysRaycast.h"

namespace Corvane {

struct IsPhycastHit {
  bool isRaycast = false;
  engine::RaycastHit hit;
};

struct IsPhycastHitByFP {
  bool isRaycast = false;
  physfix::PhysRaycastHit hit;
};

}  // namespace Corvane
