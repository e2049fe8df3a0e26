/*
 * Each phase update blends the phase's start and end values by one shared factor and applies them
 * channel by channel. The rectangle's two channels are handled here, while rotation and scale go
 * through the helper from TransformChannels.
 */
#include "lobby/components/EZRectTransformAnimation.h"

namespace EZComponent::EZAnimation {

void EZRectTransformAnimation::OnPhaseUpdate() {
  if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(GetTransform());
  ui::RectTransform* rect = m_RectTransform.Get();
  const RectTransformPhase& phase = *currentPhase();
  // Holds the factor within 0..1, so a frameValue beyond either end stops at the start or end
  // value.
  const float t = engine::Mathf::Clamp01(frameValue());
  const RectTransformInfo& a = phase.startValue();
  const RectTransformInfo& b = phase.endValue();
  if (rect && m_PositionDriver)
    rect->SetAnchoredPosition(Drive(m_PositionDriver, rect->AnchoredPosition(), a.m_AnchoredPosition, b.m_AnchoredPosition, t));
  if (rect && m_SizeDriver) rect->SetSizeDelta(Drive(m_SizeDriver, rect->SizeDelta(), a.m_SizeDelta, b.m_SizeDelta, t));
  // Uses the plain transform, so rotation and scale are still handled when the object has no
  // RectTransform.
  ApplyRotationAndScale(*GetTransform(), a.m_Rotation, b.m_Rotation, a.m_Scale, b.m_Scale, t);
}

RectTransformInfo EZRectTransformAnimation::ReadValue(const engine::PropertyMap& p, const std::string& prefix,
                                                      const RectTransformInfo& fallback) const {
  // The order must match the member order of RectTransformInfo, since this is aggregate
  // initialisation. The prefix "start" reads "start.anchoredPosition" and so on.
  return {p.GetVector2(prefix + ".anchoredPosition", fallback.m_AnchoredPosition),
          p.GetVector2(prefix + ".sizeDelta", fallback.m_SizeDelta), p.GetVector3(prefix + ".rotation", fallback.m_Rotation),
          p.GetVector3(prefix + ".scale", fallback.m_Scale)};
}

void EZRectTransformAnimation::ReadProperties(const engine::PropertyMap& p) {
  // Within the class this name means the base class, not the enclosing namespace of the same name.
  EZAnimation::ReadProperties(p);
  m_PositionDriver = V2Driver::Read(p, "positionDriver", m_PositionDriver);
  m_SizeDriver = V2Driver::Read(p, "sizeDriver", m_SizeDriver);
  ReadDrivers(p);
}

}  // namespace EZComponent::EZAnimation
