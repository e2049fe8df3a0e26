#pragma once
// TweenPath: a component that moves its object's local position along a path of waypoints (local
// positions, straight segments, at even speed over the whole length) when it starts, configured by
// editor fields: duration, delay, loops, ease, and a completion callback (onComplete, the editor's
// completion binding). DoPlay starts it again from the first waypoint. The tween is bound to the
// transform and killed with the component. Main thread only.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace tween {

class TweenPath : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> waypoints;
  float duration = 1.0f;  // seconds for the whole path
  float delay = 0.0f;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Linear;
  bool autoPlay = true;
  std::function<void()> onComplete;

  // Kills a running path tween and starts a new one; nothing without waypoints.
  Tween DoPlay();
  [[nodiscard]] const Tween& Running() const noexcept { return tween_; }

 protected:
  void Start() override {
    if (autoPlay) DoPlay();
  }
  void OnDestroy() override { tween_.Kill(); }

 private:
  Tween tween_;
};

// The point `fraction` (0..1) of the way along the polyline, by length; the first point for a path
// of no length.
[[nodiscard]] engine::Vector3 PointAlong(const std::vector<engine::Vector3>& points, float fraction) noexcept;

}  // namespace tween
