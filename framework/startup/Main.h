#pragma once
// The boot scene's entry component: when created it starts the client through the facade with the
// name of the INI resource. Set Config before the component is created (add it to an inactive
// object, set Config, then activate the object).
#include <string>

#include "platform/engine/Component.h"

namespace Corvane {

class Main : public engine::Behaviour {
 public:
  std::string Config;  // INI resource name, below "Config/"

 protected:
  void Awake() override;
};

}  // namespace Corvane
