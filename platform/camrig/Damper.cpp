/*
 * Computes frame-rate independent damping steps through an exponential; the vector form scales by
 * the scalar result, keeping direction.
 */
#include "platform/camrig/Damper.h"

#include <cmath>

namespace camrig::Damper {

namespace {
constexpr float kLogResidual = -4.605170186f;  // ln(0.01)
}

float Damp(float initial, float dampTime, float deltaTime) noexcept {
  if (deltaTime <= 0.0f) return 0.0f;
  if (dampTime <= 0.0f) return initial;
  // Half the dampTime covers 0.9, two such steps 0.99.
  return initial * (1.0f - std::exp(kLogResidual * deltaTime / dampTime));
}

engine::Vector3 Damp(engine::Vector3 initial, float dampTime, float deltaTime) noexcept {
  return initial * Damp(1.0f, dampTime, deltaTime);
}

}  // namespace camrig::Damper
