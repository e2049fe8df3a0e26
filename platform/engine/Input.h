#pragma once
// Keys, mouse and touches of the current engine. Tests and the binary inject device events into
// InputState; they take effect at the start of the next frame, and Input reads that frame's
// state: GetKeyDown / GetKeyUp are true during the one frame after the press / release, a touch
// is Began in its first frame, Moved or Stationary while held, Ended in the frame it lifts and
// gone the frame after.
//
// Axes are read from held keys, without the smoothing an engine's editor settings give them: the
// "Horizontal" axis is +1 with D or Right Arrow held, -1 with A or Left Arrow, 0 with both or none;
// "Vertical" likewise with W / Up Arrow and S / Down Arrow.
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"

namespace engine {

enum class KeyCode : std::uint16_t {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Alpha0 = 48, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A = 97, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  UpArrow = 273, DownArrow, RightArrow, LeftArrow,
  F1 = 282, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift = 304, LeftControl = 306, LeftAlt = 308,
  Mouse0 = 323, Mouse1, Mouse2,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void SetMousePosition(Vector2 position);
  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId, Vector2 position);
  void TouchCancel(int fingerId);

  [[nodiscard]] bool GetKey(KeyCode key) const noexcept { return held_.contains(key); }
  [[nodiscard]] bool GetKeyDown(KeyCode key) const noexcept { return down_.contains(key); }
  [[nodiscard]] bool GetKeyUp(KeyCode key) const noexcept { return up_.contains(key); }
  [[nodiscard]] Vector2 MousePosition() const noexcept { return mouse_; }
  [[nodiscard]] const std::vector<Touch>& Touches() const noexcept { return touches_; }

  // Engine: applies the events injected since the last frame.
  void BeginFrame();

 private:
  enum class EventKind { KeyDown, KeyUp, Mouse, TouchDown, TouchMove, TouchUp, TouchCancel };
  struct Event {
    EventKind kind;
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    Vector2 position;
  };
  Touch* FindTouch(int fingerId) noexcept;

  std::vector<Event> queued_;
  std::set<KeyCode> held_, down_, up_;
  Vector2 mouse_;
  std::vector<Touch> touches_;
};

class Input {
 public:
  [[nodiscard]] static bool GetKey(KeyCode key) noexcept;
  [[nodiscard]] static bool GetKeyDown(KeyCode key) noexcept;
  [[nodiscard]] static bool GetKeyUp(KeyCode key) noexcept;
  // 0 left, 1 right, 2 middle.
  [[nodiscard]] static bool GetMouseButton(int button) noexcept;
  [[nodiscard]] static bool GetMouseButtonDown(int button) noexcept;
  [[nodiscard]] static bool GetMouseButtonUp(int button) noexcept;
  [[nodiscard]] static Vector2 MousePosition() noexcept;
  // -1..1 of a named axis (see the top of this file); 0, logged, for a name that is no axis.
  [[nodiscard]] static float GetAxis(std::string_view axisName);
  [[nodiscard]] static int TouchCount() noexcept;
  // Touch by index 0..TouchCount()-1 (a default Touch out of range).
  [[nodiscard]] static Touch GetTouch(int index) noexcept;
};

}  // namespace engine
