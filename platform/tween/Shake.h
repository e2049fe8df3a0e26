#pragma once
// A shake of a transform's local position (or local scale): it jumps between `vibrato` points a second around the
// position it had when the shake started, each at most `strength` away (shrinking to 0 over the
// shake with fadeOut), each direction turned by up to `randomness` degrees from the opposite of
// the one before, and ends back where it started. The points come from a generator seeded per
// shake, so a shake is the same in every run. Bound to the transform.
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace tween {

struct ShakeSettings {
  float duration = 0.5f;     // seconds
  float strength = 1.0f;     // world units
  int vibrato = 10;          // points a second
  float randomness = 90.0f;  // degrees, 0..180
  bool snapping = false;     // round every point to whole units
  bool fadeOut = true;
};

Tween ShakePosition(engine::Transform* transform, const ShakeSettings& settings);
// The same on the local scale (strength in scale units).
Tween ShakeScale(engine::Transform* transform, const ShakeSettings& settings);

}  // namespace tween
