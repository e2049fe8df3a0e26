#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

Vector3 Camera::WorldToScreenPoint(Vector3 world) const noexcept {
  const Transform* t = GetTransform();
  const Vector3 view = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  const float aspect = height > 0.0f ? width / height : 1.0f;
  float halfHeight = orthographicSize_;
  if (!orthographic_) {
    if (view.z == 0.0f) return {};
    halfHeight = view.z * std::tan(fieldOfView_ * 0.5f * Mathf::kDeg2Rad);
  }
  const float ndcX = view.x / (halfHeight * aspect);
  const float ndcY = view.y / halfHeight;
  return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, view.z};
}

void Camera::ReadProperties(const PropertyMap& p) {
  orthographic_ = p.GetBool("orthographic", orthographic_);
  fieldOfView_ = p.GetFloat("fieldOfView", fieldOfView_);
  orthographicSize_ = p.GetFloat("orthographicSize", orthographicSize_);
}

}  // namespace engine
