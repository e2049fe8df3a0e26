#pragma once
// PhysTransform2D: the deterministic 2D pose of a scene object (position, turn in degrees). The
// world does not simulate 2D bodies; the pose is kept for the scripts and the bridge.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysVector2.h"

namespace physfix {

class PhysTransform2D : public engine::Component {
 public:
  PhysVector2 position;
  PhysFixed rotation;  // degrees

  // Takes the engine transform's world x, y and its turn about z (converted at this edge).
  void Initialize();
};

}  // namespace physfix
