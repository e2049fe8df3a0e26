#pragma once
// A world point on the screen for the shaped hit areas: through the canvas's event camera, or with
// world x and y taken as screen pixels when there is none (an overlay canvas).
#include "platform/engine/Camera.h"
#include "platform/engine/Vector2.h"

namespace EZComponent::UI {

[[nodiscard]] inline engine::Vector2 ToScreen(engine::Vector3 world, const engine::Camera* eventCamera) noexcept {
  if (!eventCamera) return {world.x, world.y};
  const engine::Vector3 screen = eventCamera->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

}  // namespace EZComponent::UI
