/*
 * Tests a pointer against a circle in screen space.
 */
#include "lobby/components/EZCircleImage.h"

#include "lobby/components/ScreenPoint.h"

namespace EZComponent::UI {

bool EZCircleImage::Inside(const engine::CircleCollider2D& circle, Vector2 point, const engine::Camera* eventCamera) const {
  const engine::Vector3 position = GetTransform()->Position();
  const Vector2 offset = circle.Offset();
  const Vector2 centre = ToScreen({position.x + offset.x, position.y + offset.y, position.z}, eventCamera);
  // The edge counts as inside: centre (100, 100), radius 50 and point (130, 140) give exactly 50,
  // a hit.
  return Vector2::Distance(point, centre) <= circle.Radius();
}

}  // namespace EZComponent::UI
