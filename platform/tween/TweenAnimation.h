#pragma once
// The scene component that plays one designed tween of its own object: what it drives and the end
// value are editor fields beside TweenComponent's timing. Main thread only.
#include <cstdint>

#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/TweenComponent.h"

namespace tween {

enum class TweenAnimationType : std::uint8_t {
  Move,         // world position to endValueV3
  LocalMove,    // local position to endValueV3
  Rotate,       // world Euler angles to endValueV3
  LocalRotate,  // local Euler angles to endValueV3
  Scale,        // local scale to endValueV3
  Fade,         // the object's graphic's alpha to endValueFloat
  Color,        // the object's graphic's colour to endValueColor
};

class TweenAnimation : public TweenComponent {
 public:
  TweenAnimationType animationType = TweenAnimationType::Move;
  engine::Vector3 endValueV3{};
  float endValueFloat = 0.0f;
  engine::Color endValueColor{1, 1, 1, 1};

  // As TweenComponent, and "animationType" (the number), "endValueV3", "endValueFloat",
  // "endValueColor".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  // A fade or colour without a graphic on the object: logged, nothing made.
  [[nodiscard]] Tween Make() override;
};

}  // namespace tween
