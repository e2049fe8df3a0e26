#pragma once
// An engine, the facade's script state with the framework's and the frame-sync path's classes, a
// log capture, and a frame-sync hero: a scene object with the skeleton, rings and children the
// controllers look for, and an animator whose controller plays the clips asked for.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framesync/bindings/FramesyncBinding.h"
#include "framework/bindings/ScriptBinding.h"
#include "framework/facade/AppFacade.h"
#include "framework/facade/Facade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/physics/Collider.h"
#include "platform/lua/Stack.h"

namespace FrameSync::testing_support {

class FrameSyncFixture : public ::testing::Test {
 protected:
  // The script state binds the framework's and the frame-sync path's classes, then `more`.
  explicit FrameSyncFixture(std::vector<Corvane::ScriptBindingStep> more = {}) {
    Corvane::LuaManager::bindingSteps = {Corvane::BindFrameworkScriptClasses, BindFramesyncScriptClasses};
    Corvane::LuaManager::bindingSteps.insert(Corvane::LuaManager::bindingSteps.end(), more.begin(),
                                             more.end());
    engine::GameObject::Create(Corvane::Facade::kManagerObjectName);
    Corvane::AppFacade::Instance().AddManager<Corvane::LuaManager>(Corvane::ManagerName::Lua);
    spdlog::default_logger()->sinks().push_back(logs);
  }
  ~FrameSyncFixture() override { spdlog::default_logger()->sinks().pop_back(); }

  // Runs a chunk; its first result as text, or "error: " + the message's first line.
  static std::string Run(const std::string& code) {
    const ::lua::CallResult r = Corvane::LuaManager::lua->DoString(code);
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText())
                : "error: " + r.error.substr(0, r.error.find('\n'));
  }
  template <class T>
  static void SetGlobal(const char* name, T* value) {
    Corvane::LuaManager::lua->Globals().Set(name, value);
  }
  [[nodiscard]] bool Logged(const std::string& text) const {
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  [[nodiscard]] int CountLogged(const std::string& text) const {
    int n = 0;
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  // A controller controlling `clips` (name, seconds) with a bool parameter per RoleState member and
  // the float parameters `floats`.
  static std::shared_ptr<engine::AnimatorController> Controller(
      const std::vector<std::pair<std::string, float>>& clips, const std::vector<std::string>& floats = {});
  // A hero object with the parts the controllers find, not yet active (add the controller, then
  // activate it).
  static engine::GameObject* Hero(const std::string& name);

  engine::Engine engine;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(128);
};

}  // namespace FrameSync::testing_support
