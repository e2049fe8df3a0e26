#pragma once
// Placeholder until resource extraction and update land: the manager added last at start-up. It keeps
// the manager object alive across scene loads.
#include "framework/facade/Base.h"

namespace Corvane {

class GameManager : public Manager {
 protected:
  void Awake() override { engine::Object::DontDestroyOnLoad(GetGameObject()); }
};

}  // namespace Corvane
