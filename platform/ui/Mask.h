#pragma once
// A mask: its graphic clips the graphics below it. Headless, so a mask is that fact and whether its
// own graphic is drawn. Main thread only.
#include "platform/engine/Component.h"

namespace ui {

class Mask : public engine::Behaviour {
 public:
  [[nodiscard]] bool ShowMaskGraphic() const noexcept { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) noexcept { showMaskGraphic_ = show; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace ui
