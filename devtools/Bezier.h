#pragma once
// One cubic Bezier curve in Bernstein form over its four control points p0..p3; t is clamped to 0..1.
#include <span>

#include "platform/engine/Vector3.h"

namespace DevTools::Bezier {

using CurvePoints = std::span<const engine::Vector3, 4>;

// u^3 p0 + 3 u^2 t p1 + 3 u t^2 p2 + t^3 p3, with u = 1 - t.
[[nodiscard]] inline engine::Vector3 GetPoint(CurvePoints p, float t) noexcept {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return u * u * u * p[0] + 3.0f * u * u * t * p[1] + 3.0f * u * t * t * p[2] + t * t * t * p[3];
}

// The derivative by t: 3 u^2 (p1 - p0) + 6 u t (p2 - p1) + 3 t^2 (p3 - p2).
[[nodiscard]] inline engine::Vector3 GetFirstDerivative(CurvePoints p, float t) noexcept {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  return 3.0f * u * u * (p[1] - p[0]) + 6.0f * u * t * (p[2] - p[1]) + 3.0f * t * t * (p[3] - p[2]);
}

}  // namespace DevTools::Bezier
