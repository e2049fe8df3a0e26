/*
 * Loads the four state scales, each keeping its present value when its key is absent; the object's
 * scale is not touched here.
 */
#include "lobby/components/EZTransition.h"

namespace EZComponent::UI {

void EZTransition::ReadProperties(const engine::PropertyMap& p) {
  m_Scales.normal = p.GetVector3("normalScale", m_Scales.normal);
  m_Scales.highlighted = p.GetVector3("highlightedScale", m_Scales.highlighted);
  m_Scales.pressed = p.GetVector3("pressedScale", m_Scales.pressed);
  m_Scales.disabled = p.GetVector3("disabledScale", m_Scales.disabled);
}

}  // namespace EZComponent::UI
