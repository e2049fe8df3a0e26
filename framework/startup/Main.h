#pragma once
// The boot scene's entry component: when created it has the engine pump the store SDK every frame,
// hands its script binding steps to the script manager and starts the client through the facade
// with the name of the INI resource. Set the fields
// before the component is created (add it to an inactive object, set them, then activate the object).
#include <string>
#include <vector>

#include "framework/bindings/ScriptBinding.h"
#include "framework/lua/ScriptBindingStep.h"
#include "platform/engine/Component.h"

namespace Corvane {

class Main : public engine::Behaviour {
 public:
  std::string Config;  // INI resource name, below "Config/"
  // What the script state binds, in order: the framework's classes, then those of the libraries
  // above the framework, which the app's boot appends.
  std::vector<ScriptBindingStep> ScriptBindings{BindFrameworkScriptClasses};

 protected:
  void Awake() override;
};

}  // namespace Corvane
