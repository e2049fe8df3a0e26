/*
 * Builds, blends and takes apart rotations held as four floats. Since q and -q are the same
 * rotation, the angle and blend methods check the dot product to stay on the shorter arc. Input
 * without a usable direction gets a fixed answer, such as Identity, instead of a division by zero.
 */
#include "platform/engine/Quaternion.h"

#include <cmath>

#include "platform/engine/Matrix4x4.h"

namespace engine {
namespace {

Vector3 Axis(Quaternion q) noexcept { return {q.x, q.y, q.z}; }

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) noexcept {
  return AngleAxis(yDeg, Vector3::Up()) * AngleAxis(xDeg, Vector3::Right()) * AngleAxis(zDeg, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) noexcept {
  const Vector3 n = axis.Normalized();
  if (n == Vector3::Zero()) return Identity();
  // A quaternion holds half the angle: 90 degrees about a unit Y axis gives the sine and cosine of
  // 45, about {0, 0.7071, 0, 0.7071}.
  const float half = angleDeg * Mathf::kDeg2Rad * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) noexcept {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  if (r == Vector3::Zero()) {
    // Up parallel to forward: any right vector perpendicular to forward will do.
    r = Vector3::Cross(std::abs(f.y) < 0.99f ? Vector3::Up() : Vector3::Forward(), f).Normalized();
  }
  // f and r are perpendicular unit vectors, so u has unit length already. It is the given up with
  // its part along forward taken out.
  const Vector3 u = Vector3::Cross(f, r);
  Matrix4x4 m = Matrix4x4::Identity();
  m.SetColumn(0, Vector4(r, 0));
  m.SetColumn(1, Vector4(u, 0));
  m.SetColumn(2, Vector4(f, 0));
  return m.Rotation();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) noexcept {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(a, b);
  // For nearly opposite vectors the cross product and 1 + d both approach zero, so the formula
  // below has no axis left. Any axis perpendicular to a will do; the second try covers a lying
  // along Right.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), a);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  const Vector3 c = Vector3::Cross(a, b);
  // The cross product has the sine of the angle as its length and d is the cosine, so this is the
  // half-angle quaternion times a factor that Normalize removes. At 90 degrees both parts are 1
  // and become 0.7071.
  return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(Quaternion a, Quaternion b) noexcept {
  const float d = std::min(std::abs(Dot(a, b)), 1.0f);
  // acos is steep near 1, where one rounding step would show as a real angle. Such values read as
  // exactly 0, which RotateTowards tests for.
  return d > 1.0f - 1e-7f ? 0.0f : std::acos(d) * 2.0f * Mathf::kRad2Deg;
}

Quaternion Quaternion::Normalize(Quaternion q) noexcept {
  const float m = std::sqrt(Dot(q, q));
  if (m < Mathf::kEpsilon) return Identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) noexcept {
  t = Mathf::Clamp01(t);
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  return Normalize({a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t, a.z + (sign * b.z - a.z) * t,
                    a.w + (sign * b.w - a.w) * t});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) noexcept { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) noexcept {
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  if (d > 0.9995f) {
    // Nearly the same rotation: the linear blend is exact enough and avoids dividing by sin(~0).
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  const float theta = std::acos(d);
  const float s = std::sin(theta);
  // The weights run from 1 and 0 at t = 0 to 0 and 1 at t = 1. Halfway with theta at 60 degrees,
  // both are 0.5 / 0.866, about 0.577.
  const float wa = std::sin((1.0f - t) * theta) / s;
  const float wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) noexcept {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is one third; the cap at 1 prevents overshooting.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 Quaternion::EulerAngles() const noexcept {
  const Matrix4x4 m = Matrix4x4::Rotate(*this);
  const auto wrap = [](float rad) {
    float deg = rad * Mathf::kRad2Deg;
    // The inputs lie within -180 to 180, so one added turn is enough: -90 becomes 270. A tiny
    // negative can round up to 360 itself, which the next line brings back to 0.
    if (deg < 0.0f) deg += 360.0f;
    return deg >= 360.0f ? deg - 360.0f : deg;
  };
  // R = Ry * Rx * Rz, so m(1,2) = -sin(x).
  const float sx = Mathf::Clamp(-m(1, 2), -1.0f, 1.0f);
  const float ex = std::asin(sx);
  if (std::abs(sx) < 0.99999f) {
    // Both entries of each atan2 pair carry the factor cos(x), which cancels as long as it is not
    // near zero.
    return {wrap(ex), wrap(std::atan2(m(0, 2), m(2, 2))), wrap(std::atan2(m(1, 0), m(1, 1)))};
  }
  // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
  return {wrap(ex), wrap(std::atan2(-m(2, 0), m(0, 0))), 0.0f};
}

void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const noexcept {
  // Negating all four parts keeps the rotation and makes w non-negative, so the angle is at most
  // 180.
  const Quaternion q = w < 0.0f ? Quaternion{-x, -y, -z, -w} : *this;
  angleDeg = 2.0f * std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  const float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  axis = s < 1e-6f ? Vector3::Right() : Vector3{q.x / s, q.y / s, q.z / s};
}

Vector3 operator*(Quaternion q, Vector3 v) noexcept {
  // v' = v + 2w(u x v) + 2u x (u x v), u the vector part.
  const Vector3 u = Axis(q);
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vector3::Cross(u, t);
}

}  // namespace engine
