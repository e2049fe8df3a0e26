#pragma once
// A camera's projection (headless: nothing is rendered; the projection maps world points to the
// screen as an engine's full-screen camera does). The camera looks along its transform's forward
// axis (+z), up is its +y; scale plays no part.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Camera : public Behaviour {
 public:
  [[nodiscard]] bool Orthographic() const noexcept { return orthographic_; }
  void SetOrthographic(bool value) noexcept { orthographic_ = value; }
  // Vertical field of view in degrees (perspective).
  [[nodiscard]] float FieldOfView() const noexcept { return fieldOfView_; }
  void SetFieldOfView(float degrees) noexcept { fieldOfView_ = degrees; }
  // Half the view's height in world units (orthographic).
  [[nodiscard]] float OrthographicSize() const noexcept { return orthographicSize_; }
  void SetOrthographicSize(float size) noexcept { orthographicSize_ = size; }

  // Screen pixels (0, 0 bottom-left) of a world point; z is its distance in front of the camera
  // along the view axis. A perspective camera maps points at its own depth to (0, 0, 0).
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const noexcept;

  // "orthographic", "fieldOfView", "orthographicSize".
  void ReadProperties(const PropertyMap& p) override;

 private:
  bool orthographic_ = false;
  float fieldOfView_ = 60.0f;
  float orthographicSize_ = 5.0f;
};

}  // namespace engine
