/*
 * Turns editor fields into a tween of the component's own object. ReadProperties fills the fields,
 * and the base's Play calls Make, then sets ease, delay and loops on the handle it gets back, so
 * Make passes just the target, end value and duration.
 */
#include "platform/tween/TweenAnimation.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/Graphic.h"

namespace tween {

void TweenAnimation::ReadProperties(const engine::PropertyMap& p) {
  TweenComponent::ReadProperties(p);
  animationType = static_cast<TweenAnimationType>(p.GetInt("animationType", static_cast<int>(animationType)));
  endValueV3 = p.GetVector3("endValueV3", endValueV3);
  endValueFloat = p.GetFloat("endValueFloat", endValueFloat);
  endValueColor = p.GetColor("endValueColor", endValueColor);
}

Tween TweenAnimation::Make() {
  engine::Transform* t = GetTransform();
  switch (animationType) {
    case TweenAnimationType::Move: return tween::Move(t, endValueV3, duration);
    case TweenAnimationType::LocalMove: return MoveLocal(t, endValueV3, duration);
    case TweenAnimationType::Rotate: return tween::Rotate(t, endValueV3, duration);
    case TweenAnimationType::LocalRotate: return RotateLocal(t, endValueV3, duration);
    case TweenAnimationType::Scale: return ScaleLocal(t, endValueV3, duration);
    // Both need a graphic rather than the transform, so they leave the switch for the lookup
    // below.
    case TweenAnimationType::Fade:
    case TweenAnimationType::Color: break;
  }
  auto* graphic = GetComponent<ui::Graphic>();
  if (graphic == nullptr) {
    spdlog::error("TweenAnimation {}: no graphic to fade or colour", GetGameObject()->GetName());
    // An empty handle makes the base's setters no-ops and stays inactive, so a later Play calls
    // Make again.
    return {};
  }
  return animationType == TweenAnimationType::Fade ? tween::Fade(graphic, endValueFloat, duration)
                                                   : ColorTo(graphic, endValueColor, duration);
}

}  // namespace tween
