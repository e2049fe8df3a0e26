/*
 * Each phase update blends the current phase's start and end colours by frameValue and writes the
 * result to the cached graphic.
 */
#include "lobby/components/EZGraphicColorAnimation.h"

namespace EZComponent::EZAnimation {

void EZGraphicColorAnimation::OnPhaseUpdate() {
  if (!m_Graphic) m_Graphic = GetComponent<ui::Graphic>();
  if (ui::Graphic* graphic = m_Graphic.Get()) {
    const ColorPhase& phase = *currentPhase();
    graphic->SetColor(engine::Color::Lerp(phase.startValue(), phase.endValue(), frameValue()));
  }
}

}  // namespace EZComponent::EZAnimation
