/*
 * Reads this rectangle's size delta once per pass, resizes each slave from it and records every
 * axis it sets in the tracker.
 */
#include "lobby/components/EZSizeDriver.h"

namespace EZComponent::UI {

void EZSizeDriver::HandleSlaves() {
  if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  const ui::RectTransform* self = m_RectTransform.Get();
  // Cleared before the early return and refilled below, so a slave or axis dropped since the last
  // pass is no longer recorded.
  tracker.Clear();
  if (!self) return;
  const Vector2 size = self->SizeDelta();
  // By index: a slave's resize can reach back into this driver's hooks.
  for (std::size_t i = 0; i < m_SlaveList.size(); ++i) {
    // A copy, because the resize below may replace the list and leave a reference dangling.
    const Slave slave = m_SlaveList[i];
    ui::RectTransform* rect = slave.rectTransform.Get();
    if (!rect) continue;
    if (m_Horizontal) {
      tracker.Add(this, rect, ui::DrivenTransformProperties::SizeDeltaX);
      rect->SetSizeWithCurrentAnchors(ui::Axis::Horizontal, size.x + slave.sizeOffset.x);
    }
    if (m_Vertical) {
      tracker.Add(this, rect, ui::DrivenTransformProperties::SizeDeltaY);
      rect->SetSizeWithCurrentAnchors(ui::Axis::Vertical, size.y + slave.sizeOffset.y);
    }
  }
}

void EZSizeDriver::ReadProperties(const engine::PropertyMap& p) {
  m_Horizontal = p.GetBool("horizontal", m_Horizontal);
  m_Vertical = p.GetBool("vertical", m_Vertical);
}

}  // namespace EZComponent::UI
