#pragma once
// PhysQuaternion: a rotation of PhysFixed components with the scene's conventions: angles in
// degrees; Euler angles are applied Z first, then X, then Y (q = Y * X * Z); a * b rotates by b
// first, then by a. Products truncate like PhysFixed; Normalized keeps rotations unit-length after
// integration, and a zero quaternion normalises to the identity. Trivially copyable, no padding.

#include "platform/physfix/PhysVector3.h"

namespace physfix {

struct PhysQuaternion {
  PhysFixed x;
  PhysFixed y;
  PhysFixed z;
  PhysFixed w = PhysFixed::kOne;

  constexpr bool operator==(const PhysQuaternion&) const noexcept = default;

  [[nodiscard]] static constexpr PhysQuaternion Identity() noexcept { return {}; }
  [[nodiscard]] static PhysQuaternion Euler(PhysFixed xDegrees, PhysFixed yDegrees, PhysFixed zDegrees) noexcept;
  [[nodiscard]] static PhysQuaternion Euler(const PhysVector3& degrees) noexcept { return Euler(degrees.x, degrees.y, degrees.z); }
  // Turn of degrees about axis (need not be unit length; a zero axis gives the identity).
  [[nodiscard]] static PhysQuaternion AngleAxis(PhysFixed degrees, const PhysVector3& axis) noexcept;
  [[nodiscard]] static constexpr PhysQuaternion Inverse(const PhysQuaternion& q) noexcept { return {-q.x, -q.y, -q.z, q.w}; }

  [[nodiscard]] PhysQuaternion Normalized() const noexcept;
  // Euler angles in degrees, each in [0, 360).
  [[nodiscard]] PhysVector3 EulerAngles() const noexcept;

  [[nodiscard]] friend constexpr PhysQuaternion operator*(const PhysQuaternion& a, const PhysQuaternion& b) noexcept {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  // v rotated: v + 2w (u x v) + 2 u x (u x v), u the vector part.
  [[nodiscard]] friend constexpr PhysVector3 operator*(const PhysQuaternion& q, const PhysVector3& v) noexcept {
    const PhysVector3 u{q.x, q.y, q.z};
    const PhysVector3 t = PhysVector3::Cross(u, v) * PhysFixed::FromInt(2);
    return v + t * q.w + PhysVector3::Cross(u, t);
  }
};

}  // namespace physfix
