#pragma once
// SimBody: a dynamic rigid body (the ball). Integrated by PhysicsStepSystem with the world gravity,
// linear and angular drag, and bounced off static colliders with their combined materials. A
// switched-off body is neither moved nor collided (its collider still meets triggers). All-zero
// bytes: an active body at rest that feels gravity and collides with every layer.
#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/physics/PhysicsSettings.h"

namespace simfw {

struct SimBody {
  SimVector3 velocity;         // world units per second
  SimVector3 angularVelocity;  // radians per second about the world axes; turns the rotation
  SimFixed drag;               // per second: each tick velocity *= max(0, 1 - drag x dt)
  SimFixed angularDrag;        // the same for the angular velocity
  SimBool disabled;
  SimBool ignoreGravity;
  LayerMask ignoreLayers;      // static colliders on these layers do not stop the body
  std::uint32_t reserved = 0;

  [[nodiscard]] bool IsEnabled() const noexcept { return !static_cast<bool>(disabled); }
  void SetEnabled(bool enabled) noexcept { disabled = SimBool::From(!enabled); }
};

}  // namespace simfw
