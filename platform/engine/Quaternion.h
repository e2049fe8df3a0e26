#pragma once
// Unit quaternion rotations with the usual engine conventions: angles in degrees; Euler angles are
// applied Z first, then X, then Y (q = Y * X * Z); a * b rotates by b first, then by a.
#include "platform/engine/Vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  [[nodiscard]] static constexpr Quaternion Identity() noexcept { return {0, 0, 0, 1}; }
  [[nodiscard]] static Quaternion Euler(float xDeg, float yDeg, float zDeg) noexcept;
  [[nodiscard]] static Quaternion Euler(Vector3 deg) noexcept { return Euler(deg.x, deg.y, deg.z); }
  // Rotation of angleDeg about axis (need not be unit; a zero axis gives Identity).
  [[nodiscard]] static Quaternion AngleAxis(float angleDeg, Vector3 axis) noexcept;
  // Rotation that turns Forward() to `forward` with its up as close to `up` as possible;
  // Identity for a zero forward.
  [[nodiscard]] static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up()) noexcept;
  [[nodiscard]] static Quaternion FromToRotation(Vector3 from, Vector3 to) noexcept;
  [[nodiscard]] static Quaternion Inverse(Quaternion q) noexcept { return {-q.x, -q.y, -q.z, q.w}; }
  [[nodiscard]] static float Dot(Quaternion a, Quaternion b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Angle in degrees between two rotations (0..180).
  [[nodiscard]] static float Angle(Quaternion a, Quaternion b) noexcept;
  [[nodiscard]] static Quaternion Normalize(Quaternion q) noexcept;
  // Normalised linear blend along the shorter arc; t clamped to 0..1.
  [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t) noexcept;
  // Spherical blend along the shorter arc; t clamped to 0..1 (Unclamped: any t).
  [[nodiscard]] static Quaternion Slerp(Quaternion a, Quaternion b, float t) noexcept;
  [[nodiscard]] static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept;
  [[nodiscard]] static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) noexcept;

  // Euler angles in degrees, each in 0..360 (inverse of Euler up to equivalent rotations).
  [[nodiscard]] Vector3 EulerAngles() const noexcept;
  void ToAngleAxis(float& angleDeg, Vector3& axis) const noexcept;
  [[nodiscard]] static bool Approximately(Quaternion a, Quaternion b, float degrees = 1e-2f) noexcept {
    return Angle(a, b) <= degrees;
  }

  friend Quaternion operator*(Quaternion a, Quaternion b) noexcept {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  friend Vector3 operator*(Quaternion q, Vector3 v) noexcept;
  friend constexpr bool operator==(Quaternion, Quaternion) noexcept = default;
};

}  // namespace engine
