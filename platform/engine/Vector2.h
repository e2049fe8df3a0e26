/*
 * Supplies two-component arithmetic in which lengths, distances and normalisation all build on
 * SqrMagnitude. Operations return new values; only += and -= change their left operand, through
 * the binary operators.
 */
#pragma once
// 2D float vector with the usual engine operations. Plain value, == is exact (use Approximately).
#include <cmath>

#include "platform/engine/Mathf.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  [[nodiscard]] static constexpr Vector2 Zero() noexcept { return {0, 0}; }
  [[nodiscard]] static constexpr Vector2 One() noexcept { return {1, 1}; }
  [[nodiscard]] static constexpr Vector2 Up() noexcept { return {0, 1}; }
  [[nodiscard]] static constexpr Vector2 Right() noexcept { return {1, 0}; }

  // Enough for comparing lengths without a square root, provided the limit is squared too.
  [[nodiscard]] float SqrMagnitude() const noexcept { return x * x + y * y; }
  [[nodiscard]] float Magnitude() const noexcept { return std::sqrt(SqrMagnitude()); }
  // Unit vector; a vector shorter than 1e-5 normalises to zero.
  [[nodiscard]] Vector2 Normalized() const noexcept {
    // (3,4) has length 5 and gives (0.6,0.8). The threshold also avoids dividing by zero, and a
    // NaN length fails it and gives zero.
    const float m = Magnitude();
    return m > 1e-5f ? Vector2{x / m, y / m} : Zero();
  }

  [[nodiscard]] static float Dot(Vector2 a, Vector2 b) noexcept { return a.x * b.x + a.y * b.y; }
  [[nodiscard]] static float Distance(Vector2 a, Vector2 b) noexcept { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
  // t outside 0..1 extrapolates: from (0,0) to (10,0), 1.5 gives (15,0).
  [[nodiscard]] static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) noexcept {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  [[nodiscard]] static Vector2 Lerp(Vector2 a, Vector2 b, float t) noexcept { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  [[nodiscard]] static Vector2 Scale(Vector2 a, Vector2 b) noexcept { return {a.x * b.x, a.y * b.y}; }
  // Works per component, so the result may be neither input: (1,5) and (3,2) give (1,2). When one
  // operand is NaN, fmin returns the other.
  [[nodiscard]] static Vector2 Min(Vector2 a, Vector2 b) noexcept { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
  [[nodiscard]] static Vector2 Max(Vector2 a, Vector2 b) noexcept { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
  // Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
  [[nodiscard]] static float Angle(Vector2 from, Vector2 to) noexcept {
    const float d = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN, hence the clamp. (1,0)
    // and (0,2) give 0 / 2, so 90 degrees.
    return std::acos(Mathf::Clamp(Dot(from, to) / d, -1.0f, 1.0f)) * Mathf::kRad2Deg;
  }
  // Tests each axis separately rather than the distance; the tolerance itself still counts as
  // equal, and a NaN component never does.
  [[nodiscard]] static bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f) noexcept {
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
  }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) noexcept { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) noexcept { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) noexcept { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) noexcept { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) noexcept { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator/(Vector2 a, float s) noexcept { return {a.x / s, a.y / s}; }
  Vector2& operator+=(Vector2 b) noexcept { return *this = *this + b; }
  Vector2& operator-=(Vector2 b) noexcept { return *this = *this - b; }
  // Compares member by member, so 0 equals -0 and a vector holding NaN differs from itself.
  friend constexpr bool operator==(Vector2, Vector2) noexcept = default;
};

}  // namespace engine
