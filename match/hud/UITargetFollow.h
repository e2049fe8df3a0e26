#pragma once
// UITargetFollow: a screen element that follows a world target. Each frame the target's screen
// point (plus an offset as a fraction of the screen) becomes a point of the parent rectangle; the
// element's goal point jumps there only when it is more than maxTargetOffectDis away and at least
// followDelayTime has passed since the last jump, and the element eases toward the goal by
// followSpeed per second. Beyond minChangeScaleCameraToTargetDis from the camera it shrinks with
// the distance. Main thread only.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/RectTransform.h"

namespace Match {

class UITargetFollow : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Camera> followCamera;
  engine::Ref<engine::Camera> uiCamera;
  float maxTargetOffectDis = 0.0f;  // screen units
  float followSpeed = 1.0f;
  float followDelayTime = 0.0f;  // seconds
  engine::Vector2 localScale{1.0f, 1.0f};
  float minChangeScaleCameraToTargetDis = 0.0f;
  engine::Vector2 offectScreenScale{0.0f, 0.0f};

  engine::Vector2 uiPos;
  engine::Vector2 lastPos;
  float followDelayStartTime = 0.0f;
  engine::Ref<ui::RectTransform> rectTransform;

 protected:
  void Start() override;
  void Update() override { UpdateUiPos(); }
  void LateUpdate() override;

 private:
  void UpdateUiPos();
};

}  // namespace Match
