#pragma once
// Turning of roles and the ball: a rotation blends toward the look rotation of a direction (world up
// as up) by rotation speed x tick time, clamped to 0..1, once per tick. A zero direction has no look
// rotation: the current rotation is kept.
#include "sim/record/Record.h"

namespace Sim {

// The look rotation along `direction`, or `current` when the direction is zero.
[[nodiscard]] constexpr SimQuaternion LookRotationOr(const SimQuaternion& current, const SimVector3& direction) noexcept {
  return direction == SimVector3::kZero ? current : SimQuaternion::LookRotation(direction);
}

[[nodiscard]] constexpr SimQuaternion TurnBlend(const SimQuaternion& current, const SimVector3& direction,
                                                SimFixed rotationSpeed, SimFixed deltaTime) noexcept {
  return SimQuaternion::LerpUnclamped(current, LookRotationOr(current, direction),
                                      SimFixed::Clamp01(rotationSpeed * deltaTime));
}

}  // namespace Sim
