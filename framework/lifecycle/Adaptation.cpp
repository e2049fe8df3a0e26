/*
 * Compares the screen's aspect with the reference and gives all live scalers one match value.
 */
#include "framework/lifecycle/Adaptation.h"

#include "platform/engine/Screen.h"

namespace Corvane {

void Adaptation::Start() {
  const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
  // With the default reference, 1440 x 1080 gives 1.33 < 1.78, so 0.
  const float match = aspect < standard_width / standard_height ? 0.0f : 1.0f;
  for (const auto& scaler : m_CanvasScaler)
    if (ui::CanvasScaler* s = scaler.Get()) s->SetMatchWidthOrHeight(match);
}

}  // namespace Corvane
