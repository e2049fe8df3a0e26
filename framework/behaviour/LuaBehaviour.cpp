#include "framework/behaviour/LuaBehaviour.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"
#include "framework/behaviour/UIButtonEvent.h"
#include "framework/lua/LuaManager.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Corvane {
namespace {

bool Usable(const engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  return go != nullptr && luafunc.IsAlive();
}

}  // namespace

void LuaBehaviour::Awake() {
  const ::lua::LuaValue self(::lua::NativeObject::Borrow(GetGameObject()));
  (void)Util::CallMethod(GetGameObject()->GetName(), "Awake", std::span(&self, 1));
}

void LuaBehaviour::Start() { (void)Util::CallMethod(GetGameObject()->GetName(), "Start"); }

void LuaBehaviour::AddClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  if (!Usable(go, luafunc)) return;
  evebts_.insert_or_assign(go->GetName(), luafunc);
  ui::Button* button = go->GetComponent<UIButtonEvent>();
  if (button == nullptr) button = go->GetComponent<ui::Button>();
  if (button == nullptr) return;
  engine::Ref<engine::GameObject> target(go);
  button->onClick.AddListener([luafunc, target] { CallScriptCallback(luafunc, target.Get()); });
}

void LuaBehaviour::AddToggleClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  if (!Usable(go, luafunc)) return;
  if (!evebts_.emplace(go->GetName(), luafunc).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + go->GetName());
  auto* toggle = go->GetComponent<ui::Toggle>();
  if (toggle == nullptr) return;
  engine::Ref<engine::GameObject> target(go);
  toggle->onValueChanged.AddListener(
      [luafunc, target](bool on) { CallScriptCallback(luafunc, target.Get(), on); });
}

void LuaBehaviour::RemoveClick(engine::GameObject* go) {
  if (go == nullptr) return;
  const auto it = evebts_.find(go->GetName());
  if (it == evebts_.end()) return;
  it->second.Dispose();
  evebts_.erase(it);
}

void LuaBehaviour::ClearClick() {
  for (auto& [name, func] : evebts_) func.Dispose();
  evebts_.clear();
}

void LuaBehaviour::OnDestroy() {
  ClearClick();
  // A panel's end is where its script objects become garbage: collect them now.
  if (LuaManager::lua != nullptr) LuaManager::lua->Collect();
  spdlog::info("~{} was destroy!", GetGameObject()->GetName());
}

}  // namespace Corvane
