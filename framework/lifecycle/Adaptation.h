#pragma once
// Chooses, once before the first frame, how the UI canvases scale: a screen narrower than the
// reference aspect matches the width (0), any other the height (1).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Canvas.h"

namespace Corvane {

class Adaptation : public engine::Behaviour {
 public:
  float standard_width = 1920.0f;
  float standard_height = 1080.0f;
  std::vector<engine::Ref<ui::CanvasScaler>> m_CanvasScaler;

  void Start() override;
};

}  // namespace Corvane
