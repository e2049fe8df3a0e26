/*
 * Converts points between world, viewport and screen space, using the object's transform and the
 * projection settings. Viewport x and y run from 0 to 1 across the view, while z carries the depth
 * along the camera's axis, which the way back needs. The screen functions go through the viewport
 * ones and only scale x and y by the screen size.
 */
#include "platform/engine/Camera.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace engine {

float Camera::Aspect() noexcept {
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  // Without a height the view counts as square, which avoids a division by zero.
  return height > 0.0f ? width / height : 1.0f;
}

Camera* Camera::Main() {
  // Takes the first usable camera in the order the tagged objects come; disabled or inactive ones
  // are passed over.
  for (GameObject* object : GameObject::FindGameObjectsWithTag("MainCamera"))
    for (Camera* camera : object->GetComponents<Camera>())
      if (camera->IsActiveAndEnabled()) return camera;
  return nullptr;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const noexcept {
  const Transform* t = GetTransform();
  const Vector3 view = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
  float halfHeight = orthographicSize_;
  if (!orthographic_) {
    // A perspective view has no extent at zero depth, and the divisions below would be by zero.
    if (view.z == 0.0f) return {};
    // A 60 degree view at depth 10 has a half height of 10 * tan(30°), about 5.77; a point that
    // far up gets viewport y 1.
    halfHeight = view.z * std::tan(fieldOfView_ * 0.5f * Mathf::kDeg2Rad);
  }
  const float ndcX = view.x / (halfHeight * Aspect());
  const float ndcY = view.y / halfHeight;
  return {(ndcX + 1.0f) * 0.5f, (ndcY + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const noexcept {
  const float halfHeight =
      orthographic_ ? orthographicSize_ : viewport.z * std::tan(fieldOfView_ * 0.5f * Mathf::kDeg2Rad);
  // Undoes the mapping to 0..1: viewport x 0.75 becomes 0.5, halfway from the centre to the right
  // edge.
  const Vector3 view{(viewport.x * 2.0f - 1.0f) * halfHeight * Aspect(), (viewport.y * 2.0f - 1.0f) * halfHeight,
                     viewport.z};
  const Transform* t = GetTransform();
  return t->Position() + t->Rotation() * view;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const noexcept {
  const auto width = static_cast<float>(Screen::Width());
  const auto height = static_cast<float>(Screen::Height());
  if (width <= 0.0f || height <= 0.0f) return GetTransform()->Position();
  return ViewportToWorldPoint({screen.x / width, screen.y / height, screen.z});
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const noexcept {
  const Vector3 viewport = WorldToViewportPoint(world);
  return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
          viewport.z};
}

void Camera::ReadProperties(const PropertyMap& p) {
  // Each current value is passed as the default for its own property.
  orthographic_ = p.GetBool("orthographic", orthographic_);
  fieldOfView_ = p.GetFloat("fieldOfView", fieldOfView_);
  orthographicSize_ = p.GetFloat("orthographicSize", orthographicSize_);
  nearClipPlane_ = p.GetFloat("nearClipPlane", nearClipPlane_);
  farClipPlane_ = p.GetFloat("farClipPlane", farClipPlane_);
  cullingMask_ = p.GetInt("cullingMask", cullingMask_);
}

}  // namespace engine
