#pragma once
// A scene component that is a simulation callback listener: registered for the running game while it
// is enabled (OnEnable / OnDisable), so it hears the hooks of whichever match the connection screens
// run. A subclass that overrides OnEnable or OnDisable calls these first.
#include "platform/engine/Component.h"
#include "platform/simfw/session/SimCallbacks.h"

namespace simfw {

class SimCallbackBehaviour : public engine::Behaviour, public SimCallbackListener {
 protected:
  void OnEnable() override { Register(); }
  void OnDisable() override { Unregister(); }
};

}  // namespace simfw
