#pragma once
// The render settings of the current engine's scenes: fog on or off, and its colour. Headless: the
// values are state that tests read. They start off (no fog, grey) with every engine. Main thread only.
#include "platform/engine/Color.h"

namespace engine {

class RenderSettings {
 public:
  RenderSettings() = delete;
  [[nodiscard]] static bool fog() noexcept;
  static void SetFog(bool on) noexcept;
  [[nodiscard]] static Color fogColor() noexcept;
  static void SetFogColor(Color color) noexcept;
};

}  // namespace engine
