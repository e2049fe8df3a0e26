/*
 * Projects the collider's points to the screen for each test, then counts the outline edges that
 * cross the pointer's row at or to the left of it.
 */
#include "lobby/components/EZPolygonImage.h"

#include <algorithm>

#include "lobby/components/ScreenPoint.h"

namespace EZComponent::UI {

bool EZPolygonImage::CheckHorizontalIntersection(Vector2 checkPoint, Vector2 startPoint, Vector2 endPoint) noexcept {
  return checkPoint.y >= std::min(startPoint.y, endPoint.y) && checkPoint.y <= std::max(startPoint.y, endPoint.y);
}

bool EZPolygonImage::Inside(const engine::PolygonCollider2D& polygon, Vector2 point, const engine::Camera* eventCamera) const {
  const engine::Vector3 position = GetTransform()->Position();
  vertices_.clear();
  for (const Vector2& p : polygon.Points()) vertices_.push_back(ToScreen({position.x + p.x, position.y + p.y, position.z}, eventCamera));
  int count = 0;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const Vector2 a = vertices_[i];
    // The modulo joins the last vertex back to the first, closing the outline.
    const Vector2 b = vertices_[(i + 1) % vertices_.size()];
    if (!CheckHorizontalIntersection(point, a, b)) continue;
    // Dividing by the slope also covers vertical edges: the slope becomes infinite, the added term
    // zero, and xAt equals a.x.
    const float xAt = a.x + (point.y - a.y) / ((b.y - a.y) / (b.x - a.x));
    // The negated comparison lets a NaN crossing count, which xAt <= point.x would not.
    if (!(xAt > point.x)) ++count;
  }
  return count % 2 == 1;
}

}  // namespace EZComponent::UI
