/*
 * Records immediate-mode GUI calls in the current engine's GUIFrame: BeginArea and EndArea keep a
 * stack of areas, and Label stores its text together with the area on top.
 */
#include "platform/engine/GUI.h"

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"

namespace engine {

namespace {
detail::GUIFrame& Current() { return Engine::Current().GUIPass(); }
}  // namespace

const std::vector<GUILabel>& GUI::DrawnLabels() noexcept { return Current().labels; }

void GUILayout::BeginArea(Rect area) { Current().areas.push_back(area); }

void GUILayout::EndArea() {
  auto& areas = Current().areas;
  if (areas.empty()) {
    spdlog::error("GUILayout.EndArea without a matching BeginArea");
    return;
  }
  areas.pop_back();
}

void GUILayout::Label(std::string_view text, const GUIStyle& style, float width) {
  auto& frame = Current();
  // A nested area is not offset by its parent: the innermost Rect is stored just as BeginArea
  // received it.
  const Rect area = frame.areas.empty()
                        ? Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}
                        : frame.areas.back();
  frame.labels.push_back({area, std::string(text), style, width});
}

}  // namespace engine
