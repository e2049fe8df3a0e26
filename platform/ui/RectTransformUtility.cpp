/*
 * Finds the canvas through the rectangle's parents, then lets the rectangle's inverse transform do
 * the whole conversion.
 */
#include "platform/ui/RectTransformUtility.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const engine::Camera* /*camera*/, Vector2& local) {
  const Canvas* canvas = rect.GetGameObject()->GetComponentInParent<Canvas>();
  if (canvas == nullptr || canvas->GetRenderMode() == RenderMode::WorldSpace) return false;
  const engine::Vector3 point = rect.InverseTransformPoint({screenPoint.x, screenPoint.y, 0.0f});
  // Only x and y are kept, so a tilted rectangle gets the point projected along its own z axis.
  local = {point.x, point.y};
  return true;
}

}  // namespace ui
