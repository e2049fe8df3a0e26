#pragma once
// CharacterMover: a kinematic character controller. Its shape is an upright capsule standing on
// the entity position (radius, height). Move steps it once per call along a direction: the
// horizontal velocity turns toward direction x maxSpeed (at once, or at the acceleration and
// braking rates), gravity pulls it down while it is not grounded, and the capsule collides and
// slides along static colliders. All-zero bytes: a mover that does not move.
#include <cstdint>

#include "platform/fixed/SimBool.h"
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/frame/EntityHandle.h"
#include "platform/simfw/physics/PhysicsSettings.h"

namespace simfw {

class Frame;

struct CharacterMover {
  SimVector3 velocity;     // world units per second; kept between moves
  SimFixed maxSpeed;       // world units per second at a direction of length 1
  SimFixed acceleration;   // units/s^2 toward the wanted velocity; 0 = reached at once
  SimFixed braking;        // units/s^2 toward rest when the direction is zero; 0 = stops at once
  SimFixed gravity;        // downward units/s^2 while not grounded; 0 = none
  SimFixed radius;         // capsule radius; 0 = moves without colliding
  SimFixed height;         // capsule height, caps included
  SimBool grounded;        // standing on a surface after the last move
  LayerMask ignoreLayers;  // static colliders on these layers do not stop the mover

  // One step of the entity's mover for the frame's tick length. The direction's horizontal part is
  // used; longer than 1 it is shortened to 1 (its length scales the speed). Needs the entity's
  // SimTransform; without one (or without a mover) nothing happens.
  static void Move(Frame& frame, EntityHandle entity, const SimVector3& direction) noexcept;
};

}  // namespace simfw
