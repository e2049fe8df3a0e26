/*
 * Splits the follow between the two halves of a frame: Update projects the target into uiPos, and
 * LateUpdate weighs that point against lastPos, moves the element and rescales it. Start has to
 * run first, because LateUpdate does nothing until rectTransform is set. While the target, the
 * camera or the parent is missing, uiPos keeps its last value and the element goes on easing
 * toward lastPos.
 */
#include "match/hud/UITargetFollow.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransformUtility.h"

namespace Match {

using engine::Vector2;
using engine::Vector3;

void UITargetFollow::Start() {
  GetTransform()->SetRotation(engine::Quaternion::Identity());
  GetTransform()->SetLocalScale({localScale.x, localScale.y, 0.0f});
  rectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  UpdateUiPos();
  // Truncation is toward zero, so 12.7 becomes 12 and -3.6 becomes -3.
  lastPos = {std::trunc(uiPos.x), std::trunc(uiPos.y)};
  followDelayStartTime = engine::Time::ElapsedTime() - followDelayTime;  // the first jump at once
}

void UITargetFollow::UpdateUiPos() {
  const auto* parent = dynamic_cast<const ui::RectTransform*>(GetTransform()->Parent());
  if (!target || !followCamera || parent == nullptr) return;
  const Vector3 screen = followCamera->WorldToScreenPoint(target->Position());
  const Vector3 scale = GetTransform()->LocalScale();
  // The offset grows and shrinks with the element.
  const float sx = localScale.x != 0.0f ? scale.x / localScale.x : 1.0f;
  const float sy = localScale.y != 0.0f ? scale.y / localScale.y : 1.0f;
  // On a 1920-wide screen an offset of 0.1 on an element at half its base scale adds 1920 * 0.1 *
  // 0.5 = 96.
  const Vector2 point{screen.x + offectScreenScale.x * static_cast<float>(engine::Screen::Width()) * sx,
                      screen.y + offectScreenScale.y * static_cast<float>(engine::Screen::Height()) * sy};
  (void)ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, point, uiCamera.Get(), uiPos);
}

void UITargetFollow::LateUpdate() {
  if (!rectTransform) return;
  const float now = engine::Time::ElapsedTime();
  if (Vector2::Distance(uiPos, lastPos) > maxTargetOffectDis && now - followDelayStartTime >= followDelayTime) {
    followDelayStartTime = now;
    lastPos = uiPos;
  }
  const Vector2 at = rectTransform->AnchoredPosition();
  // The clamp keeps a long frame from overshooting: speed 10 and 0.2 s give 2, cut to 1, which
  // lands on the goal.
  const float t = engine::Mathf::Clamp01(engine::Time::DeltaTime() * followSpeed);
  rectTransform->SetAnchoredPosition({at.x + (lastPos.x - at.x) * t, at.y + (lastPos.y - at.y) * t});
  if (!target || !followCamera) return;
  const float distance = Vector3::Distance(followCamera->GetTransform()->Position(), target->Position());
  // With a limit of 10, a distance of 25 gives 0.4.
  const float shrink = distance > minChangeScaleCameraToTargetDis ? minChangeScaleCameraToTargetDis / distance : 1.0f;
  GetTransform()->SetLocalScale({localScale.x * shrink, localScale.y * shrink, 0.0f});
}

}  // namespace Match
