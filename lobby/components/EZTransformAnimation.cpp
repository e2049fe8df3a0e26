/*
 * Applies the current phase to the transform: the clamped frame value blends the phase's start and
 * end values, position here and rotation and scale in TransformChannels.
 */
#include "lobby/components/EZTransformAnimation.h"

namespace EZComponent::EZAnimation {

void EZTransformAnimation::OnPhaseUpdate() {
  const TransformPhase& phase = *currentPhase();
  // A frame value of 1.2 is passed on as 1, and one of -0.1 as 0.
  const float t = engine::Mathf::Clamp01(frameValue());
  const TransformInfo& a = phase.startValue();
  const TransformInfo& b = phase.endValue();
  engine::Transform* transform = GetTransform();
  if (m_PositionDriver)
    transform->SetLocalPosition(Drive(m_PositionDriver, transform->LocalPosition(), a.m_Position, b.m_Position, t));
  ApplyRotationAndScale(*transform, a.m_Rotation, b.m_Rotation, a.m_Scale, b.m_Scale, t);
}

TransformInfo EZTransformAnimation::ReadValue(const engine::PropertyMap& p, const std::string& prefix,
                                              const TransformInfo& fallback) const {
  // Each key falls back on its own, so a template can give "start.position" alone and keep the
  // fallback's rotation and scale.
  return {p.GetVector3(prefix + ".position", fallback.m_Position), p.GetVector3(prefix + ".rotation", fallback.m_Rotation),
          p.GetVector3(prefix + ".scale", fallback.m_Scale)};
}

void EZTransformAnimation::ReadProperties(const engine::PropertyMap& p) {
  EZAnimation::ReadProperties(p);
  m_PositionDriver = V3Driver::Read(p, "positionDriver", m_PositionDriver);
  ReadDrivers(p);
}

}  // namespace EZComponent::EZAnimation
