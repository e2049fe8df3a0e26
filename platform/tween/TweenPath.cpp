#include "platform/tween/TweenPath.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/PropertyTween.h"

namespace tween {

using engine::Vector3;

Vector3 PointAlong(const std::vector<Vector3>& points, float fraction) noexcept {
  if (points.empty()) return Vector3::Zero();
  float total = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) total += Vector3::Distance(points[i - 1], points[i]);
  if (total <= 0.0f) return points.front();
  float left = std::clamp(fraction, 0.0f, 1.0f) * total;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const float segment = Vector3::Distance(points[i - 1], points[i]);
    if (left <= segment && segment > 0.0f) return Vector3::LerpUnclamped(points[i - 1], points[i], left / segment);
    left -= segment;
  }
  return points.back();
}

Tween TweenPath::DoPlay() {
  tween_.Kill();
  if (waypoints.empty()) return tween_;
  engine::Transform* transform = GetTransform();
  transform->SetLocalPosition(waypoints.front());
  // The path is copied so that later edits of the fields change only the next play.
  tween_ = Value([] { return 0.0f; },
                 [transform, points = waypoints](float t) { transform->SetLocalPosition(PointAlong(points, t)); },
                 1.0f, duration, transform);
  tween_.SetDelay(delay).SetLoops(loops, loopType).SetEase(ease);
  if (onComplete) tween_.OnComplete(onComplete);
  return tween_;
}

}  // namespace tween
