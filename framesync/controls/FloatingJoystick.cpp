/*
 * Moves a knob around a centre in world units and hands the thumb's offset in pixels to the
 * derived joystick. Start finds the camera and the knob, so it has to run before a drag. InitSet
 * then moves the centre under the thumb, FollowThumb measures from that centre, and ReturnKnob
 * goes back to it.
 */
#include "framesync/controls/FloatingJoystick.h"

#include <algorithm>

#include "framesync/controls/JoyBase.h"

namespace FrameSync {
namespace {

void FlattenAnchoredDepth(engine::Transform* t) {
  if (t == nullptr) return;
  const engine::Vector3 local = t->LocalPosition();
  t->SetLocalPosition({local.x, local.y, 0.0f});
}

void MoveKeepingDepth(engine::Transform* t, float x, float y) {
  if (t != nullptr) t->SetPosition({x, y, t->Position().z});
}

}  // namespace

void FloatingJoystick::Start() {
  car = JoyBase::FindUICamera();
  // Until the first InitSet, the centre is where the object stands in the scene.
  const engine::Vector3 at = GetGameObject()->GetTransform()->Position();
  originalPos = {at.x, at.y};
  m_Point = dynamic_cast<ui::RectTransform*>(GetGameObject()->GetTransform());
}

void FloatingJoystick::InitSet(float x, float y) {
  engine::Transform* background = bg ? bg->GetTransform() : nullptr;
  engine::Transform* knob = m_Point.Get();
  MoveKeepingDepth(background, x, y);
  MoveKeepingDepth(knob, x, y);
  originalPos = {x, y};
  // Flattening comes after the world moves, because writing a world position sets the local depth
  // again.
  FlattenAnchoredDepth(background);
  FlattenAnchoredDepth(knob);
}

void FloatingJoystick::OnPointUp() {
  if (!Enable) return;
  if (ui::RectTransform* knob = m_Point.Get()) knob->SetAnchoredPosition({0.0f, 0.0f});
  if (auto* background = bg ? dynamic_cast<ui::RectTransform*>(bg->GetTransform()) : nullptr)
    background->SetAnchoredPosition({0.0f, 0.0f});
}

engine::Vector3 FloatingJoystick::RotateRound(engine::Vector3 position, engine::Vector3 center,
                                              engine::Vector3 axis, float angle) noexcept {
  return JoyBase::RotateRound(position, center, axis, angle);
}

engine::Vector3 FloatingJoystick::FollowThumb(const ui::PointerEventData& data) {
  const engine::Vector3 w = JoyBase::TouchWorldPoint(car.Get(), data.position);
  const engine::Vector2 offset{w.x - originalPos.x, w.y - originalPos.y};
  // Only the knob is limited: with the centre at (2, 1) and the touch at (5, 5) the offset is (3,
  // 4), its length 5 is cut to 1, and the knob goes to (2.6, 1.8).
  radius = std::clamp(offset.Magnitude(), 0.0f, 1.0f);
  const engine::Vector2 unit = offset.Normalized();
  if (ui::RectTransform* knob = m_Point.Get())
    knob->SetPosition({originalPos.x + unit.x * radius, originalPos.y + unit.y * radius, knob->Position().z});
  const engine::Camera* camera = car.Get();
  const engine::Vector3 centre{originalPos.x, originalPos.y, 0.0f};
  // Without a camera TouchWorldPoint passes screen points through, so the centre already is a
  // screen point and needs no conversion.
  const engine::Vector3 s = camera != nullptr ? camera->WorldToScreenPoint(centre) : centre;
  return {data.position.x - s.x, 0.0f, data.position.y - s.y};
}

void FloatingJoystick::ReturnKnob() {
  if (ui::RectTransform* knob = m_Point.Get()) knob->SetPosition({originalPos.x, originalPos.y, 0.0f});
}

}  // namespace FrameSync
