#pragma once
// The rig's damping: how much of a remaining distance to cover in one frame so that all but 1% of
// it is covered after `dampTime` seconds, whatever the frame rate (exponential decay).
#include "platform/engine/Vector3.h"

namespace camrig::Damper {

// `initial` * (1 - 0.01^(deltaTime / dampTime)). A dampTime of 0 or less covers it all at once; a
// deltaTime of 0 or less covers nothing.
[[nodiscard]] float Damp(float initial, float dampTime, float deltaTime) noexcept;
[[nodiscard]] engine::Vector3 Damp(engine::Vector3 initial, float dampTime, float deltaTime) noexcept;

}  // namespace camrig::Damper
