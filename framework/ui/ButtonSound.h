#pragma once
// A pointer-down hook on a button: at its first frame it takes the button on its own object and adds
// a pointer-down entry to that object's event trigger (adding the trigger when there is none). The
// entry plays nothing. A missing button is logged. Main thread only.
#include "framework/facade/Base.h"
#include "platform/ui/Selectable.h"

namespace Corvane {

class ButtonSound : public Manager {
 public:
  engine::Ref<ui::Button> button;  // found at the first frame

 protected:
  void Start() override;
};

}  // namespace Corvane
