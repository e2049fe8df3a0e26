/*
 * A plain colour value with channel-wise interpolation and exact equality, usable in constant
 * expressions.
 */
#pragma once
// RGBA colour, each channel 0..1 (values outside are kept; nothing clamps them).
#include "platform/engine/Mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;

  [[nodiscard]] static constexpr Color White() noexcept { return {1, 1, 1, 1}; }
  [[nodiscard]] static constexpr Color Black() noexcept { return {0, 0, 0, 1}; }
  [[nodiscard]] static constexpr Color Clear() noexcept { return {0, 0, 0, 0}; }
  [[nodiscard]] static constexpr Color Lerp(Color x, Color y, float t) noexcept {
    // Clamped first, so a channel going from 0.2 to 0.6 gives 0.4 at t 0.5, and t 3 acts as 1.
    t = Mathf::Clamp01(t);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  friend constexpr bool operator==(Color, Color) noexcept = default;
};

}  // namespace engine
