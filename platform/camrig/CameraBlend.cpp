/*
 * Turns linear blend progress into the incoming camera's share by evaluating one polynomial per
 * style.
 */
#include "platform/camrig/CameraBlend.h"

#include "platform/engine/Mathf.h"

namespace camrig {

float CameraBlendDefinition::Weight(float progress) const noexcept {
  const float t = engine::Mathf::Clamp01(progress);
  const float u = 1.0f - t;
  switch (style) {
    case BlendStyle::Cut: return 1.0f;
    case BlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    // The slope reaches 1 at t = 1; halfway the weight is 0.25 * 1.5 = 0.375.
    case BlendStyle::EaseIn: return t * t * (2.0f - t);
    case BlendStyle::EaseOut: return 1.0f - u * u * (2.0f - u);
    case BlendStyle::HardIn: return t * t * t;
    case BlendStyle::HardOut: return 1.0f - u * u * u;
    case BlendStyle::Linear: return t;
  }
  return t;
}

}  // namespace camrig
