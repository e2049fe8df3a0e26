#pragma once
#include "platform/engine/Component.h"

namespace Corvane {

// Keeps its scene object alive across scene loads.
class DontDestroyScript : public engine::Behaviour {
 protected:
  void Awake() override { engine::Object::DontDestroyOnLoad(GetGameObject()); }
};

}  // namespace Corvane
