#pragma once
// A trail behind a moving object: the points it has left, oldest first, each kept `time` seconds.
// Headless, so the trail is its points; whoever moves the object adds them. Main thread only.
#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/engine/rendering/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 5.0f;  // seconds a point lasts

  [[nodiscard]] const std::vector<Vector3>& Positions() const noexcept { return positions_; }
  [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(positions_.size()); }
  void AddPosition(Vector3 position) { positions_.push_back(position); }
  // Removes every point.
  void Clear() noexcept { positions_.clear(); }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
