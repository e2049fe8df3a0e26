/*
 * Mixes two camera states field by field, giving the brain its in-between pose and lens.
 */
#include "platform/camrig/CameraState.h"

namespace camrig {

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) noexcept {
  using engine::Mathf::Lerp;
  // At t = 0.25, fields of view 60 and 40 give 55.
  return {engine::Vector3::Lerp(a.position, b.position, t), engine::Quaternion::Slerp(a.rotation, b.rotation, t),
          {Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t), Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t),
           Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t)}};
}

}  // namespace camrig
