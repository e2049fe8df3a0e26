#pragma once
// Conversions between screen points and UI rectangles. Headless screen canvases (overlay or
// camera) place world units on screen pixels, so a screen point is the world point (x, y, 0) of
// their plane and the camera adds nothing. Main thread only.
#include "platform/engine/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class RectTransformUtility {
 public:
  // The screen point in the rectangle's local space (pivot at 0, 0). False, leaving `local`
  // untouched, when the rectangle is under no canvas or under a world-space one.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const engine::Camera* camera, Vector2& local);
};

}  // namespace ui
