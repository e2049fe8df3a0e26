/*
 * Does 3D vector arithmetic and geometry on three floats held by value. Apart from the compound
 * assignments, operations return a new vector and leave their operands alone. Lengths come from
 * SqrMagnitude, and the geometric helpers combine it with Dot and Cross. Helpers that divide by a
 * length or squared length test for a zero or tiny one first, so a zero vector has a defined
 * result.
 */
#pragma once
// 3D float vector, Y up, Z forward, X right (left-handed, as engines lay out their world).
// Plain value, == is exact (use Approximately).
#include <cmath>

#include "platform/engine/Mathf.h"
#include "platform/engine/Vector2.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() noexcept = default;
  // Two arguments give a vector in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) noexcept : x(x_), y(y_), z(z_) {}
  constexpr explicit Vector3(Vector2 v) noexcept : x(v.x), y(v.y) {}
  // Drops z. The conversions are explicit in both directions, so depth is not lost unnoticed.
  [[nodiscard]] constexpr explicit operator Vector2() const noexcept { return {x, y}; }

  [[nodiscard]] static constexpr Vector3 Zero() noexcept { return {0, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 One() noexcept { return {1, 1, 1}; }
  [[nodiscard]] static constexpr Vector3 Up() noexcept { return {0, 1, 0}; }
  [[nodiscard]] static constexpr Vector3 Down() noexcept { return {0, -1, 0}; }
  [[nodiscard]] static constexpr Vector3 Right() noexcept { return {1, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 Left() noexcept { return {-1, 0, 0}; }
  [[nodiscard]] static constexpr Vector3 Forward() noexcept { return {0, 0, 1}; }
  [[nodiscard]] static constexpr Vector3 Back() noexcept { return {0, 0, -1}; }

  // Enough for comparing lengths, without the square root that Magnitude adds.
  [[nodiscard]] float SqrMagnitude() const noexcept { return x * x + y * y + z * z; }
  [[nodiscard]] float Magnitude() const noexcept { return std::sqrt(SqrMagnitude()); }
  // Unit vector; a vector shorter than 1e-5 normalises to zero.
  [[nodiscard]] Vector3 Normalized() const noexcept {
    const float m = Magnitude();
    // Compared before dividing, so a zero vector never reaches 0 / 0.
    return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Zero();
  }

  [[nodiscard]] static float Dot(Vector3 a, Vector3 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the operands sets the sign: Cross(Right, Up) works out as (0, 0, 1), which is
  // Forward, and swapping them gives Back.
  [[nodiscard]] static Vector3 Cross(Vector3 a, Vector3 b) noexcept {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  [[nodiscard]] static float Distance(Vector3 a, Vector3 b) noexcept {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
  }
  // t may lie outside 0..1 and then extrapolates: from x = 10 to x = 20, t = 1.5 gives 25, where
  // Lerp stops at 20.
  [[nodiscard]] static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  [[nodiscard]] static Vector3 Lerp(Vector3 a, Vector3 b, float t) noexcept { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  [[nodiscard]] static Vector3 Scale(Vector3 a, Vector3 b) noexcept { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Works per axis, so the result can mix components of both inputs: (1, 5, 0) and (3, 2, 0) give
  // (1, 2, 0).
  [[nodiscard]] static Vector3 Min(Vector3 a, Vector3 b) noexcept {
    return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
  }
  [[nodiscard]] static Vector3 Max(Vector3 a, Vector3 b) noexcept {
    return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
  }
  // The part of v along onNormal, which need not be unit length because the dot product is divided
  // by its squared length. For v = (3, 4, 0) and onNormal = (2, 0, 0), d is 6 / 4 = 1.5 and the
  // result (3, 0, 0).
  [[nodiscard]] static Vector3 Project(Vector3 v, Vector3 onNormal) noexcept {
    const float sqr = onNormal.SqrMagnitude();
    if (sqr < Mathf::kEpsilon) return Zero();
    const float d = Dot(v, onNormal) / sqr;
    return {onNormal.x * d, onNormal.y * d, onNormal.z * d};
  }
  // What remains of v once its part along the normal is removed. A near-zero normal projects to
  // zero, so v comes back unchanged.
  [[nodiscard]] static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) noexcept {
    const Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  [[nodiscard]] static Vector3 ClampMagnitude(Vector3 v, float maxLength) noexcept {
    const float m = v.Magnitude();
    // A vector already within the limit is returned untouched, without rounding; the zero test
    // keeps the division below defined.
    if (m <= maxLength || m == 0.0f) return v;
    const float s = maxLength / m;
    return {v.x * s, v.y * s, v.z * s};
  }
  // Moves by maxDelta along the straight line without overshooting. From the origin towards (3, 4,
  // 0) the distance is 5, so maxDelta = 2 gives s = 0.4 and (1.2, 1.6, 0).
  [[nodiscard]] static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) noexcept {
    const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
    const float m = d.Magnitude();
    // Returns target itself, so repeated calls end on a value that compares equal to it with ==.
    if (m <= maxDelta || m == 0.0f) return target;
    const float s = maxDelta / m;
    return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s};
  }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
  [[nodiscard]] static float Angle(Vector3 from, Vector3 to) noexcept {
    // One square root of the product replaces two separate lengths.
    const float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, and acos would then
    // return NaN; hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  }
  // Angle() negated when Cross(from, to) points away from axis.
  [[nodiscard]] static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) noexcept {
    const float angle = Angle(from, to);
    // Right to Up is +90 about Forward and -90 about Back. Opposite vectors have a zero cross
    // product, so they give +180 for either axis direction.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
  }
  [[nodiscard]] static bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f) noexcept {
    // The tolerance is absolute, inclusive and applied per axis, not to the distance. A NaN
    // component makes the result false.
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance && std::abs(a.z - b.z) <= tolerance;
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) noexcept { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) noexcept { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) noexcept { return {a.x * s, a.y * s, a.z * s}; }
  // No check for zero here; the caller keeps s nonzero.
  friend constexpr Vector3 operator/(Vector3 a, float s) noexcept { return {a.x / s, a.y / s, a.z / s}; }
  Vector3& operator+=(Vector3 b) noexcept { return *this = *this + b; }
  Vector3& operator-=(Vector3 b) noexcept { return *this = *this - b; }
  Vector3& operator*=(float s) noexcept { return *this = *this * s; }
  friend constexpr bool operator==(Vector3, Vector3) noexcept = default;
};

}  // namespace engine
