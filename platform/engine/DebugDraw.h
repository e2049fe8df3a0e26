#pragma once
// Debug lines of the current engine: what a developer's scene would draw over the picture for one
// frame. Headless, so a line is only recorded; Lines() gives those drawn during the current frame
// (fixed steps included) and forgets them when the next frame begins. Main thread only.
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct DebugLine {
  Vector3 start;
  Vector3 end;
  Color color;
  friend bool operator==(const DebugLine&, const DebugLine&) = default;
};

class DebugDraw {
 public:
  static void DrawLine(Vector3 start, Vector3 end, Color color = Color::White());
  // From start to start + dir (dir's length is the ray's).
  static void DrawRay(Vector3 start, Vector3 dir, Color color = Color::White());
  // In the order drawn.
  [[nodiscard]] static const std::vector<DebugLine>& Lines();
};

}  // namespace engine
