#pragma once
// CharacterMover: a kinematic character controller. Its shape is an upright capsule standing on
// the entity position (radius, height). Move steps it once per call along a direction: the
// horizontal velocity turns toward direction x maxSpeed (at once, or at the acceleration and
// braking rates), gravity pulls it down while it is not grounded, and the capsule collides and
// slides along static colliders. A mover that prevents climbing is held up only by floors under its
// middle: a collider it walks into (or finds itself inside) pushes it out sideways, never up onto it
// (out of an upright box through the nearest side, however deep it is in it). All-zero bytes: a
// mover that does not move.
#include <cstdint>
#include <optional>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/frame/SimTransform.h"
#include "platform/simfw/physics/PhysicsSettings.h"
#include "platform/simfw/physics/ShapeGeometry.h"

namespace simfw {

class Frame;

struct CharacterMover {
  SimVector3 velocity;      // world units per second; kept between moves (its y as fallSpeed says)
  SimFixed maxSpeed;        // world units per second at a direction of length 1
  SimFixed acceleration;    // units/s^2 toward the wanted velocity; 0 = reached at once
  SimFixed braking;         // units/s^2 toward rest when the direction is zero; 0 = stops at once
  SimFixed gravity;         // downward units/s^2 while not grounded; 0 = none
  SimFixed radius;          // capsule radius; 0 = moves without colliding
  SimFixed height;          // capsule height, caps included
  SimBool grounded;         // standing on a surface after the last move
  LayerMask ignoreLayers;   // static colliders on these layers do not stop the mover
  SimBool preventClimbing;  // pushed out of what it walks into sideways only
  std::uint32_t reserved = 0;
  // Upward speed while airborne, the mover's own: a caller that sets the velocity to walk does not
  // stop a fall (velocity.y reports it).
  SimFixed fallSpeed;

  // One step of the entity's mover for the frame's tick length. The direction's horizontal part is
  // used; longer than 1 it is shortened to 1 (its length scales the speed). Needs the entity's
  // SimTransform; without one (or without a mover) nothing happens.
  static void Move(Frame& frame, EntityHandle entity, const SimVector3& direction) noexcept;

  // The mover's capsule at a transform (upright whatever the rotation).
  [[nodiscard]] WorldShape Capsule(const SimTransform& transform) const noexcept;

  struct Penetration {
    EntityHandle blocker;
    SimFixed depth;  // > 0
  };
  // The static collider that the entity's capsule lies deepest in, among those that stop it; none
  // when it touches nothing (or the entity has no mover or transform).
  [[nodiscard]] static std::optional<Penetration> DeepestPenetration(const Frame& frame,
                                                                     EntityHandle entity) noexcept;
};

}  // namespace simfw
