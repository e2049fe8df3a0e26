#pragma once
// Animates the colour (all four channels) of the UI graphic on the same object.
#include "lobby/components/EZAnimation.h"
#include "platform/engine/Color.h"
#include "platform/ui/Graphic.h"

namespace EZComponent::EZAnimation {

using ColorPhase = Phase<engine::Color>;

class EZGraphicColorAnimation : public EZAnimation<engine::Color, ColorPhase> {
 protected:
  void OnPhaseUpdate() override;
  // Phase values "<start|end>" (r,g,b,a).
  [[nodiscard]] engine::Color ReadValue(const engine::PropertyMap& p, const std::string& prefix,
                                        const engine::Color& fallback) const override {
    return p.GetColor(prefix, fallback);
  }

 private:
  engine::Ref<ui::Graphic> m_Graphic;
};

}  // namespace EZComponent::EZAnimation
