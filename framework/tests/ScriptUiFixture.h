#pragma once
// A screen canvas with an event system (pointers driven through the engine's input), the script
// state with every exposed class, and a log capture.
#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "framework/facade/AppFacade.h"
#include "framework/facade/ManagerName.h"
#include "framework/lua/LuaManager.h"
#include "platform/lua/Stack.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/tests/UiFixture.h"

namespace Corvane::testing_support {

class ScriptUiFixture : public ui::testing_support::UiFixture {
 protected:
  ScriptUiFixture() {
    engine::GameObject::Create(Facade::kManagerObjectName);
    AppFacade::Instance().AddManager<LuaManager>(ManagerName::Lua);
    spdlog::default_logger()->sinks().push_back(logs);
  }
  ~ScriptUiFixture() override { spdlog::default_logger()->sinks().pop_back(); }

  // Runs a chunk; its first result as text, or "error: " + the message's first line.
  static std::string Run(const std::string& code) {
    const ::lua::CallResult r = LuaManager::lua->DoString(code);
    return r.ok ? (r.values.empty() ? "" : r.values[0].ToText())
                : "error: " + r.error.substr(0, r.error.find('\n'));
  }
  template <class T>
  static void SetGlobal(const char* name, T* value) {
    LuaManager::lua->Globals().Set(name, value);
  }
  // A control of type T with an image to hit, `size` pixels at `position` from the parent's centre.
  template <class T>
  static T* Control(const char* name, engine::Transform* parent, engine::Vector2 position,
                    engine::Vector2 size = {100, 100}) {
    auto* rect = Element(name, dynamic_cast<ui::RectTransform*>(parent), position, size);
    rect->GetGameObject()->AddComponent<ui::Image>();
    return rect->GetGameObject()->AddComponent<T>();
  }
  [[nodiscard]] bool Logged(const std::string& text) const {
    for (const std::string& line : logs->last_formatted())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> logs =
      std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
};

}  // namespace Corvane::testing_support
