/*
 * Shared geometry of the pads: a touch becomes a world point, its offset from m_Original becomes
 * the knob's place and, turned by the view angle, the aim. m_Original must be set before
 * FollowThumb, and KnobDistance must be read before ResetKnob puts the knob back.
 */
#include "framesync/controls/JoyBase.h"

#include <algorithm>

#include "platform/engine/Quaternion.h"
#include "platform/ui/RectTransform.h"

namespace FrameSync {

engine::Vector3 JoyBase::RotateRound(engine::Vector3 position, engine::Vector3 center, engine::Vector3 axis,
                                     float angle) noexcept {
  return engine::Quaternion::AngleAxis(angle, axis) * (position - center) + center;
}

engine::Camera* JoyBase::FindUICamera() {
  engine::GameObject* gui = engine::GameObject::Find("GUICamera");
  return gui != nullptr ? gui->GetComponent<engine::Camera>() : nullptr;
}

engine::Vector3 JoyBase::TouchWorldPoint(const engine::Camera* camera, engine::Vector2 screen) noexcept {
  if (camera == nullptr) return {screen.x, screen.y, 0.0f};
  return camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
}

void JoyBase::Start() {
  car = FindUICamera();
  OnStart();
}

void JoyBase::FollowThumb(const ui::PointerEventData& data, float viewAngle) {
  const engine::Vector3 w = TouchWorldPoint(car.Get(), data.position);
  dir = {w.x - m_Original.x, w.y - m_Original.y};
  // The clamp limits the knob, not dir or CtrlDir, which keep the full length of the drag.
  m_Radius = std::clamp(dir.Magnitude(), 0.0f, m_MaxWorldRadius);
  const engine::Vector2 unit = dir.Normalized();
  engine::Transform* knob = GetGameObject()->GetTransform();
  knob->SetPosition({m_Original.x + unit.x * m_Radius, m_Original.y + unit.y * m_Radius, m_Original.z});
  // The extra 90 degrees undo the swapped axes: at view angle 0 a drag of (1, 0) enters as (0, 0,
  // 1) and comes out as (1, 0, 0).
  CtrlDir = RotateRound({-dir.y, 0.0f, dir.x}, engine::Vector3::Zero(), engine::Vector3::Up(), viewAngle + 90.0f);
}

float JoyBase::KnobDistance() const noexcept {
  const auto* rect = dynamic_cast<const ui::RectTransform*>(GetGameObject()->GetTransform());
  return rect != nullptr ? rect->AnchoredPosition().Magnitude() : 0.0f;
}

void JoyBase::ResetKnob() {
  engine::Transform* knob = GetGameObject()->GetTransform();
  if (auto* rect = dynamic_cast<ui::RectTransform*>(knob)) rect->SetAnchoredPosition({0.0f, 0.0f});
  // The world position is written last and decides; it agrees with anchored zero when m_Original
  // was read there, as the pads' OnBeginDrag does.
  knob->SetPosition(m_Original);
  CtrlDir = engine::Vector3::Zero();
}

}  // namespace FrameSync
