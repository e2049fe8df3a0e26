#pragma once
// Switches the gesture recogniser's UI compatibility (touches on UI elements are left to the UI)
// from UI events of a scene; the recogniser is the input manager's. Main thread only.
#include "platform/engine/Component.h"

namespace Lobby {

class UICompatibility : public engine::Behaviour {
 public:
  // Without an input manager the call is logged and does nothing.
  void SetCompatibility(bool value);
};

}  // namespace Lobby
