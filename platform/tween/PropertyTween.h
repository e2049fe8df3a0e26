#pragma once
// Tweens of one value read and written through a getter and a setter, and the ready-made ones for
// transforms and UI graphics. Each starts from the value the getter reads when its delay has passed.
// `duration` is in seconds (0: the target value at the first advance).
#include <functional>
#include <memory>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace ui {
class Graphic;
class RectTransform;
}  // namespace ui

namespace tween {
namespace detail {

// Unclamped blends, so overshooting curves overshoot.
[[nodiscard]] inline float Mix(float a, float b, float t) noexcept { return a + (b - a) * t; }
[[nodiscard]] inline engine::Vector2 Mix(engine::Vector2 a, engine::Vector2 b, float t) noexcept {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
[[nodiscard]] inline engine::Vector3 Mix(engine::Vector3 a, engine::Vector3 b, float t) noexcept {
  return engine::Vector3::LerpUnclamped(a, b, t);
}
[[nodiscard]] inline engine::Color Mix(engine::Color a, engine::Color b, float t) noexcept {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
[[nodiscard]] inline engine::Quaternion Mix(engine::Quaternion a, engine::Quaternion b, float t) noexcept {
  return engine::Quaternion::SlerpUnclamped(a, b, t);
}

template <class T>
class PropertyCore final : public Core {
 public:
  PropertyCore(std::function<T()> get, std::function<void(T)> set, T to)
      : get_(std::move(get)), set_(std::move(set)), to_(to) {}

 protected:
  void Capture() override { from_ = get_(); }
  void ApplyTime(float time) override {
    const float length = Length();
    set_(Mix(from_, to_, length > 0.0f ? Evaluate(ease, time / length) : 1.0f));
  }

 private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T from_{};
  T to_;
};

}  // namespace detail

// Drives a value of type T (float, Vector2, Vector3, Color, Quaternion). With a `target`, the tween
// is bound to it: killed with it and found by KillTweensOf.
template <class T>
Tween To(std::function<T()> get, std::function<void(T)> set, T to, float duration, engine::Object* target = nullptr) {
  auto core = std::make_shared<detail::PropertyCore<T>>(std::move(get), std::move(set), to);
  core->duration = duration > 0.0f ? duration : 0.0f;
  if (target != nullptr) {
    core->target = target;
    core->hasTarget = true;
  }
  detail::TweenDriver::Current().Add(core);
  return Tween(core);
}

// A float value (the value tween).
Tween Value(std::function<float()> get, std::function<void(float)> set, float to, float duration,
            engine::Object* target = nullptr);

// Transforms; all bound to the transform.
Tween MoveLocal(engine::Transform* transform, engine::Vector3 to, float duration);
Tween Move(engine::Transform* transform, engine::Vector3 to, float duration);
Tween MoveLocalY(engine::Transform* transform, float to, float duration);
Tween ScaleLocal(engine::Transform* transform, engine::Vector3 to, float duration);
// To the rotation of these Euler angles (degrees), the short way.
Tween RotateLocal(engine::Transform* transform, engine::Vector3 eulerDegrees, float duration);
Tween Rotate(engine::Transform* transform, engine::Vector3 eulerDegrees, float duration);

// UI; bound to the graphic or rectangle transform.
Tween AnchorPos(ui::RectTransform* rect, engine::Vector2 to, float duration);
Tween ColorTo(ui::Graphic* graphic, engine::Color to, float duration);
// The alpha channel only.
Tween Fade(ui::Graphic* graphic, float alpha, float duration);

}  // namespace tween
