/*
 * Does componentwise arithmetic on four floats, with w treated like the other three. Vector3
 * values come in with a chosen w and go back out without it.
 */
#pragma once
// 4D float vector (homogeneous points, shader parameters). Plain value, == is exact.
#include <cmath>

#include "platform/engine/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  constexpr Vector4() noexcept = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) noexcept : x(x_), y(y_), z(z_), w(w_) {}
  // A point (w = 1) or, with w = 0, a direction.
  constexpr Vector4(Vector3 v, float w_) noexcept : x(v.x), y(v.y), z(v.z), w(w_) {}
  // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6). A caller that needs the
  // perspective divide does it first.
  [[nodiscard]] constexpr explicit operator Vector3() const noexcept { return {x, y, z}; }

  [[nodiscard]] static float Dot(Vector4 a, Vector4 b) noexcept { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  [[nodiscard]] float Magnitude() const noexcept { return std::sqrt(Dot(*this, *this)); }
  [[nodiscard]] static Vector4 Lerp(Vector4 a, Vector4 b, float t) noexcept {
    // Keeps t in 0..1, so the result stays between a and b.
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }

  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) noexcept { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
  // Subtracting two points (w = 1) leaves w = 0, a direction.
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) noexcept { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
  friend constexpr Vector4 operator*(Vector4 a, float s) noexcept { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
  friend constexpr bool operator==(Vector4, Vector4) noexcept = default;
};

}  // namespace engine
