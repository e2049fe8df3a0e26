/*
 * GetChildren keeps a list of the affected children, and Update recomputes their tilt and scale
 * each frame from their current positions and the current settings. A changed focus point or range
 * therefore shows at the next update without collecting again.
 */
#include "lobby/components/EZOutstand.h"

#include "platform/ui/RectTransform.h"

namespace EZComponent::UI {
namespace {

// v / range within -1..1; with no range, only the sign counts.
float Reach(float v, float range) {
  if (range <= 0.0f) return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
  return engine::Mathf::Clamp(v / range, -1.0f, 1.0f);
}

}  // namespace

ui::RectTransform* EZOutstand::rectTransform() {
  if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  return m_RectTransform.Get();
}

void EZOutstand::GetChildren() {
  m_RectChildren.clear();
  // Cleared together with the list, so a child that has left is no longer recorded as driven.
  m_Tracker.Clear();
  for (engine::Transform* child : GetTransform()->Children()) {
    auto* rect = dynamic_cast<ui::RectTransform*>(child);
    if (!rect || !rect->GetGameObject()->ActiveInHierarchy()) continue;
    m_RectChildren.emplace_back(rect);
    m_Tracker.Add(this, rect, ui::DrivenTransformProperties::Scale);
  }
}

void EZOutstand::Update() {
  ui::RectTransform* self = rectTransform();
  // Added to each child's position so that moving this object, as scrolling does, brings different
  // children to a fixed focus point.
  const Vector2 own = self ? self->AnchoredPosition() : Vector2{};
  for (const engine::Ref<ui::RectTransform>& ref : m_RectChildren) {
    ui::RectTransform* child = ref.Get();
    // An entry whose reference no longer resolves is skipped until the list is next rebuilt.
    if (!child) continue;
    const Vector2 d = child->AnchoredPosition() + own - m_FocusPoint;
    child->SetLocalEulerAngles({-Reach(d.y, m_FocusRange) * m_TiltAngle, Reach(d.x, m_FocusRange) * m_TiltAngle, 0.0f});
    // With range 100 and size range (0.5, 1), d = (30, 40) has length 50, so far = 0.5 and the
    // scale is 0.75.
    const float far = m_FocusRange > 0.0f ? d.Magnitude() / m_FocusRange : 1.0f;
    const float s = engine::Mathf::Lerp(m_SizeRange.y, m_SizeRange.x, far);
    child->SetLocalScale({s, s, 1.0f});
  }
}

void EZOutstand::ReadProperties(const engine::PropertyMap& p) {
  m_FocusPoint = p.GetVector2("focusPoint", m_FocusPoint);
  m_FocusRange = p.GetFloat("focusRange", m_FocusRange);
  m_TiltAngle = p.GetFloat("tiltAngle", m_TiltAngle);
  m_SizeRange = p.GetVector2("sizeRange", m_SizeRange);
}

}  // namespace EZComponent::UI
