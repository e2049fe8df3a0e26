/*
 * Compares the screen's aspect with the design aspect once, at start, and sets the canvas scaler's
 * match value from the result.
 */
#include "lobby/widgets/UIAdaptiveFit.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/ui/Canvas.h"

namespace Lobby {

void UIAdaptiveFit::ReadProperties(const engine::PropertyMap& p) {
  standard_width = p.GetFloat("standard_width", standard_width);
  standard_height = p.GetFloat("standard_height", standard_height);
}

void UIAdaptiveFit::Start() {
  device_width = static_cast<float>(engine::Screen::Width());
  device_height = static_cast<float>(engine::Screen::Height());
  const float design = standard_width / standard_height;
  const float device = device_width / device_height;
  // With the default 960 x 720 (1.333), a 1000 x 1000 screen gives adjustor 1.333 and match 0;
  // 1920 x 1080 leaves it 0 and gives match 1.
  if (device < design) adjustor = design / device;
  if (auto* scaler = GetComponent<ui::CanvasScaler>()) scaler->SetMatchWidthOrHeight(adjustor == 0.0f ? 1.0f : 0.0f);
}

}  // namespace Lobby
