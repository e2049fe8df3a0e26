#pragma once
// The local hero's HUD markers as the frame-sync controls and states drive them: the fill arrows
// (shot, tackle, rival direction) and the ground lines (pass, give-me-ball, role-to-ball). The match
// HUD's UICanvas_ArrowFill and UICanvasPassBallLine are these markers; the controllers find them on
// their named children. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace FrameSync {

class AimArrow : public engine::Behaviour {
 public:
  // Shows or hides the arrow's own scene object.
  virtual void SetUIShow(bool isShow) = 0;
  // The fill level, 0..1.
  virtual void SetHeight(float process) = 0;
  // Eases toward the look rotation of dir.
  virtual void SetRotate(engine::Vector3 dir) = 0;
  // Turns at once to these Euler angles (degrees).
  virtual void SetRotateNoLerp(engine::Vector3 euler) = 0;
};

class AimLine : public engine::Behaviour {
 public:
  // Shows (toward target when one is given) or hides the line; without a target the last stays.
  virtual void ChangeState(bool Enable, engine::Transform* target) = 0;
};

}  // namespace FrameSync
