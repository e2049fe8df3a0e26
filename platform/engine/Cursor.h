#pragma once
// The current engine's mouse cursor: whether it is shown and how it is held. Headless, so this is
// the state a windowed build would apply to its window. A new engine shows a free cursor. Main
// thread only.
#include <cstdint>

namespace engine {

enum class CursorLockMode : std::uint8_t {
  None,      // free to leave the window
  Locked,    // held at the window's centre
  Confined,  // kept inside the window
};

class Cursor {
 public:
  [[nodiscard]] static CursorLockMode LockState() noexcept;
  static void SetLockState(CursorLockMode mode) noexcept;
  [[nodiscard]] static bool Visible() noexcept;
  static void SetVisible(bool visible) noexcept;
};

}  // namespace engine
