#pragma once
// Easing curves: map normalised time t in [0, 1] to progress (0 at t = 0, 1 at t = 1; the Back
// curves overshoot in between). Values of t outside [0, 1] are clamped.
#include <cstdint>

namespace tween {

enum class Ease : std::uint8_t {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack,
};

// The curve a tween takes unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

[[nodiscard]] float Evaluate(Ease ease, float t) noexcept;

}  // namespace tween
