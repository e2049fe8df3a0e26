#pragma once
// The current engine's screen, in pixels (headless: a configured size).
namespace engine {

class Screen {
 public:
  [[nodiscard]] static int Width() noexcept;
  [[nodiscard]] static int Height() noexcept;
  static void SetResolution(int width, int height) noexcept;
};

}  // namespace engine
