#pragma once
// BallMoveTest: the test scenes' try-out of the splines, kept beside them. Space pressed puts its
// object at the origin and sends it along a ten-point sample of BezierManager::Instance()'s spline
// bent from the origin to `Zero` (the path component, straight segments, 0.5 s); when it arrives
// its rigid body is pushed on with 50 x the direction from the sixth to the last point. Without a
// manager, a spline or a rigid body the missing step is logged and left out. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace DevTools {

class BallMoveTest : public engine::Behaviour {
 public:
  static constexpr int kFrequency = 10;
  static constexpr float kDuration = 0.5f;  // seconds along the path
  static constexpr float kPush = 50.0f;     // newtons

  engine::Vector3 Zero;  // the path's end

  // "Zero".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;
};

}  // namespace DevTools
