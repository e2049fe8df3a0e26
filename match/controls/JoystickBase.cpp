/*
 * Turns pointer positions into a clamped drag vector and keeps the knob in step with it. Start
 * must run before the first drag, since it supplies the rectangle, the knob's rest position and
 * the length limit that OnDrag uses. Derived pads call these handlers first and then add to or
 * override the state left behind.
 */
#include "match/controls/JoystickBase.h"

#include <algorithm>

#include "platform/engine/PropertyMap.h"
#include "platform/engine/Screen.h"

namespace Match {

using engine::Vector3;

void JoystickPad::Awake() {
  if (engine::GameObject* gui = engine::GameObject::Find("GUICamera")) uiCamera = gui->GetComponent<engine::Camera>();
}

void JoystickPad::Start() {
  // The cast gives null on an object without a RectTransform; Centre and HalfWidth then return
  // zero.
  m_rect = dynamic_cast<ui::RectTransform*>(GetTransform());
  if (m_JoyBar) {
    const engine::Vector2 rest = m_JoyBar->AnchoredPosition();
    m_OriginalUIPos = {rest.x, rest.y, 0.0f};
  }
  // Needs m_rect from above. Pads wanting another limit overwrite it after calling this method.
  m_limitDis = HalfWidth();
}

void JoystickPad::OnDisable() {
  m_ShootDir = Vector3::Zero();
  m_dir = Vector3::Zero();
  PlaceKnob(Vector3::Zero());
  isTrigger = false;
}

void JoystickPad::OnBeginDrag(ui::PointerEventData& /*data*/) { IsCanDrag = true; }

void JoystickPad::OnDrag(ui::PointerEventData& data) {
  if (!IsCanDrag) return;
  const Vector3 centre = Centre();
  const Vector3 d{data.position.x - centre.x, data.position.y - centre.y, 0.0f};
  distance = std::clamp(d.Magnitude(), 0.0f, m_maxDis);
  m_dir = d.Normalized() * distance;
  PlaceKnob(m_OriginalUIPos + m_dir);
  // Only the reported length is cut here; m_dir keeps the longer one. With centre (200, 200),
  // pointer (320, 360), m_maxDis 100 and m_limitDis 75, d is (120, 160) of length 200, m_dir
  // becomes (60, 80) and distance ends at 75.
  distance = std::min(distance, m_limitDis);
}

void JoystickPad::OnEndDrag(ui::PointerEventData& /*data*/) {
  IsCanDrag = false;
  // Copied before m_dir is cleared below, as polling reads the release vector later. distance is
  // not reset here; pads that need it at zero do so themselves.
  m_ShootDir = m_dir;
  PlaceKnob(Vector3::Zero());
  m_dir = Vector3::Zero();
  isTrigger = true;
}

void JoystickPad::ReadProperties(const engine::PropertyMap& p) {
  m_CurPage = static_cast<PageCenter>(p.GetInt("m_CurPage", static_cast<int>(m_CurPage)));
  m_maxDis = p.GetFloat("m_maxDis", m_maxDis);
}

// A right-hand pad's x counts from the right screen edge, so the screen width is added: width
// 1920, x -100 and size 300 give 1920 - 100 - 150 = 1670. A left-hand pad at x 50 of the same size
// gives 200. Without a rectangle, or with an m_CurPage outside the enum, the result is zero.
Vector3 JoystickPad::Centre() const {
  const ui::RectTransform* rect = m_rect.Get();
  if (rect == nullptr) return Vector3::Zero();
  const engine::Vector2 at = rect->AnchoredPosition();
  const engine::Vector2 size = rect->GetRect().Size();
  switch (m_CurPage) {
    case PageCenter::LeftBottom:
      return {at.x + size.x / 2.0f, at.y + size.y / 2.0f, 0.0f};
    case PageCenter::RightBottom:
      return {at.x + static_cast<float>(engine::Screen::Width()) - size.x / 2.0f, at.y + size.y / 2.0f, 0.0f};
  }
  return Vector3::Zero();
}

Vector3 JoystickPad::KnobWorldPosition() const { return m_JoyBar ? m_JoyBar->Position() : Vector3::Zero(); }

float JoystickPad::HalfWidth() const { return m_rect ? m_rect->GetRect().width / 2.0f : 0.0f; }

void JoystickPad::PlaceKnob(Vector3 anchored) {
  if (m_JoyBar) m_JoyBar->SetAnchoredPosition({anchored.x, anchored.y});
}

}  // namespace Match
