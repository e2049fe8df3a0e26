#pragma once
// Scalar helpers for the engine's float maths (angles in degrees unless a name says radians).
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = std::numeric_limits<float>::min();

[[nodiscard]] inline constexpr float Clamp(float v, float lo, float hi) noexcept { return v < lo ? lo : (v > hi ? hi : v); }
[[nodiscard]] inline constexpr float Clamp01(float v) noexcept { return Clamp(v, 0.0f, 1.0f); }
[[nodiscard]] inline constexpr float LerpUnclamped(float a, float b, float t) noexcept { return a + (b - a) * t; }
[[nodiscard]] inline constexpr float Lerp(float a, float b, float t) noexcept { return LerpUnclamped(a, b, Clamp01(t)); }
// Fraction of the way v lies from a to b, clamped to 0..1; 0 when a == b.
[[nodiscard]] inline constexpr float InverseLerp(float a, float b, float v) noexcept {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) noexcept {
  return std::abs(target - current) <= maxDelta ? target : current + std::copysign(maxDelta, target - current);
}
// Equal within a few float ulps of the larger magnitude (the usual engine tolerance).
[[nodiscard]] inline bool Approximately(float a, float b) noexcept {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}
// t wrapped into 0..length.
[[nodiscard]] inline float Repeat(float t, float length) noexcept {
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Shortest signed difference between two angles, in -180..180.
[[nodiscard]] inline float DeltaAngle(float current, float target) noexcept {
  float delta = Repeat(target - current, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}
[[nodiscard]] inline float LerpAngle(float a, float b, float t) noexcept { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace engine::Mathf
