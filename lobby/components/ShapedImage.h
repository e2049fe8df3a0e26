#pragma once
// An image that takes pointers only inside a shape given by a collider on its object (the collider
// is only the shape; its physics plays no part). The UI toolkit's hit-validity test answers through
// IsPointInside. Without the collider the whole rectangle takes pointers, as a plain image's does
// (logged once). Shape is the collider type.
#include <spdlog/spdlog.h>

#include "platform/ui/Graphic.h"

namespace EZComponent::UI {

using engine::Vector2;

template <class Shape>
class ShapedImage : public ui::Image {
 public:
  [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint, const engine::Camera* eventCamera) const override {
    return IsPointInside(screenPoint, eventCamera);
  }
  [[nodiscard]] bool IsPointInside(Vector2 point, const engine::Camera* eventCamera) const {
    if (!shape_) shape_ = GetComponent<Shape>();
    if (const Shape* shape = shape_.Get()) return Inside(*shape, point, eventCamera);
    if (!missingReported_)
      spdlog::error("{} on \"{}\" has no collider for its shape; its whole rectangle takes pointers", TypeName(),
                    GetGameObject()->GetName());
    missingReported_ = true;
    return true;
  }

 protected:
  // Whether the screen point lies inside the shape.
  [[nodiscard]] virtual bool Inside(const Shape& shape, Vector2 point, const engine::Camera* eventCamera) const = 0;

 private:
  mutable engine::Ref<Shape> shape_;
  mutable bool missingReported_ = false;
};

}  // namespace EZComponent::UI
