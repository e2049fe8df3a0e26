#pragma once
// How the brain moves from one live camera to the next: a curve over a time. Cut (or a time of 0)
// switches at once.
#include <cstdint>

namespace camrig {

enum class BlendStyle : std::uint8_t {
  Cut,
  EaseInOut,  // slow start and end (smoothstep)
  EaseIn,     // slow start, linear end
  EaseOut,    // linear start, slow end
  HardIn,     // slow start, fast end (cubic)
  HardOut,    // fast start, slow end (cubic)
  Linear,
};

struct CameraBlendDefinition {
  BlendStyle style = BlendStyle::EaseInOut;
  float time = 2.0f;  // seconds

  [[nodiscard]] bool IsCut() const noexcept { return style == BlendStyle::Cut || time <= 0.0f; }
  // The weight of the incoming camera at `progress` (0..1, clamped) of the blend.
  [[nodiscard]] float Weight(float progress) const noexcept;
};

}  // namespace camrig
