#pragma once
// UICanvasRoleToFootBallLineManager: while the local player does not hold the ball
// (EventFootBallRight) and the ball is off screen (its point on the match camera outside 0..width,
// 0..height; depth not tested), a line points from the local role toward it; otherwise the line is
// hidden. Main thread only.
#include "match/hud/UICanvasPassBallLine.h"
#include "match/services/SimEventSubscription.h"
#include "platform/engine/Camera.h"

namespace Match {

class UICanvasRoleToFootBallLineManager : public engine::Behaviour {
 public:
  UICanvasRoleToFootBallLineManager() : events_(this) {}

  engine::Ref<UICanvasPassBallLine> uICanvasRoleToFootBallLine;
  bool selfPickBall = false;
  engine::Ref<engine::Camera> camera;  // found on first use

 protected:
  void OnEnable() override;
  void OnDisable() override { events_.Clear(); }
  void Update() override;

 private:
  SimEventSubscription events_;
};

}  // namespace Match
