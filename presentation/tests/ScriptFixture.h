#pragma once
// The presentation tests' script layer: the facade's managers object with a script manager whose
// state binds the framework's and the presentation's classes, and helpers to run script code.
#include <string>

#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "presentation/bindings/PresentationBinding.h"
#include "presentation/tests/TestScene.h"

namespace Presentation::testing_support {

struct ScriptFixture : MatchSceneFixture {
  ScriptFixture() {
    Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, BindPresentationScriptClasses};
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
    Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
  }
  // The first result's text, or "error: " and the message's first line.
  std::string Run(const std::string& code) {
    const ::lua::CallResult r = Corvane::LuaManager::lua->DoString(code);
    if (!r.ok) return "error: " + r.error.substr(0, r.error.find('\n'));
    return r.values.empty() ? "" : r.values[0].ToText();
  }
};

}  // namespace Presentation::testing_support
