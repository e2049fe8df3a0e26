#pragma once
// Which axes of a vector an animator drives, and the blend that drives them: a driven component
// goes from start to end by t, an undriven one keeps its current value.
#include "platform/engine/PropertyMap.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace EZComponent::EZAnimation {

using engine::Vector2;
using engine::Vector3;

struct V2Driver {
  bool x = false, y = false;
  // True when any axis is driven.
  explicit operator bool() const noexcept { return x || y; }
  // From a template value "x,y" of 0 / 1 flags.
  [[nodiscard]] static V2Driver Read(const engine::PropertyMap& p, std::string_view key, V2Driver fallback) {
    const Vector2 v = p.GetVector2(key, {fallback.x ? 1.0f : 0.0f, fallback.y ? 1.0f : 0.0f});
    return {v.x != 0.0f, v.y != 0.0f};
  }
};

struct V3Driver {
  bool x = false, y = false, z = false;
  explicit operator bool() const noexcept { return x || y || z; }
  // From a template value "x,y,z" of 0 / 1 flags.
  [[nodiscard]] static V3Driver Read(const engine::PropertyMap& p, std::string_view key, V3Driver fallback) {
    const Vector3 v = p.GetVector3(key, {fallback.x ? 1.0f : 0.0f, fallback.y ? 1.0f : 0.0f, fallback.z ? 1.0f : 0.0f});
    return {v.x != 0.0f, v.y != 0.0f, v.z != 0.0f};
  }
};

[[nodiscard]] inline float Drive(bool driven, float current, float start, float end, float t) noexcept {
  return driven ? start + (end - start) * t : current;
}
[[nodiscard]] inline Vector2 Drive(V2Driver d, Vector2 current, Vector2 start, Vector2 end, float t) noexcept {
  return {Drive(d.x, current.x, start.x, end.x, t), Drive(d.y, current.y, start.y, end.y, t)};
}
[[nodiscard]] inline Vector3 Drive(V3Driver d, Vector3 current, Vector3 start, Vector3 end, float t) noexcept {
  return {Drive(d.x, current.x, start.x, end.x, t), Drive(d.y, current.y, start.y, end.y, t),
          Drive(d.z, current.z, start.z, end.z, t)};
}

}  // namespace EZComponent::EZAnimation
