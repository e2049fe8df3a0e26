#pragma once
// What a camera of the rig would film with: a world pose and a lens.
#include "platform/engine/Quaternion.h"

namespace camrig {

struct LensSettings {
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
};

struct CameraState {
  engine::Vector3 position;
  engine::Quaternion rotation;
  LensSettings lens;

  // Position and lens linearly, rotation spherically; t clamped to 0..1.
  [[nodiscard]] static CameraState Lerp(const CameraState& a, const CameraState& b, float t) noexcept;
};

}  // namespace camrig
