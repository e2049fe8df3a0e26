#pragma once
// The scene component that moves its object along a designed path: straight segments through the
// editor's waypoints (world positions; the first segment starts where the object is when the path
// starts), at even speed over TweenComponent's duration. Main thread only.
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/tween/TweenComponent.h"

namespace tween {

class TweenPath : public TweenComponent {
 public:
  TweenPath() { easeType = Ease::Linear; }

  std::vector<engine::Vector3> wps;  // waypoints

  // The point `t` (0..1) of the way along a polyline, by length; the first point for t <= 0, the
  // last for t >= 1 (the only point of a one-point line; the origin of an empty one).
  [[nodiscard]] static engine::Vector3 PointAlong(const std::vector<engine::Vector3>& line, float t) noexcept;

  // As TweenComponent, and "wps": waypoints as "x,y,z;x,y,z;..." (a point that is not three numbers
  // is logged and left out).
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  [[nodiscard]] Tween Make() override;
};

}  // namespace tween
