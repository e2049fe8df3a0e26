#pragma once
// Immediate-mode GUI for OnGUI hooks. Headless: nothing is drawn; each frame's GUI pass records
// its labels, which tests read through GUI::DrawnLabels() until the next pass begins.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend constexpr bool operator==(Rect, Rect) noexcept = default;
};

struct GUIStyleState {
  bool hasBackground = true;  // false: no background texture
  Color textColor = Color::Black();
};

struct GUIStyle {
  GUIStyleState normal;
  int fontSize = 0;  // 0: the default font size
};

// One label of the last GUI pass, in screen pixels of the enclosing area.
struct GUILabel {
  Rect area;
  std::string text;
  GUIStyle style;
  float width = 0.0f;  // layout width, 0 when not given
};

class GUI {
 public:
  // Labels recorded by the current engine's last GUI pass, in drawing order.
  [[nodiscard]] static const std::vector<GUILabel>& DrawnLabels() noexcept;
};

class GUILayout {
 public:
  // Areas nest; a label outside any area lies in the whole screen.
  static void BeginArea(Rect area);
  static void EndArea();
  static void Label(std::string_view text, const GUIStyle& style, float width = 0.0f);
};

namespace detail {
// The engine's record of one GUI pass.
struct GUIFrame {
  std::vector<GUILabel> labels;
  std::vector<Rect> areas;
  void Begin() {
    labels.clear();
    areas.clear();
  }
};
}  // namespace detail

}  // namespace engine
