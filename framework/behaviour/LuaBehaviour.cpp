/*
 * Forwards a scene object's life cycle to its script module and ties control events to script
 * functions. Each Add method files the handle in one map under the object's name and gives the
 * control a listener with its own copy of the handle. Clicks and value changes share that map, so
 * names must be distinct across both kinds. Destruction empties the map before script memory is
 * collected.
 */
#include "framework/behaviour/LuaBehaviour.h"

#include <stdexcept>

#include <spdlog/spdlog.h>

#include "framework/behaviour/ScriptCallback.h"
#include "framework/behaviour/UIButtonEvent.h"
#include "framework/util/Util.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"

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
  // Assigning here also overwrites a handle filed by a value-change method for the same name. The
  // earlier listener still calls the function it captured, so two AddClick calls on one button run
  // both functions on a click.
  evebts_.insert_or_assign(go->GetName(), luafunc);
  ui::Button* button = go->GetComponent<UIButtonEvent>();
  if (button == nullptr) button = go->GetComponent<ui::Button>();
  if (button == nullptr) return;
  engine::Ref<engine::GameObject> target(go);
  button->onClick.AddListener([luafunc, target] { CallScriptCallback(luafunc, target.Get()); });
}

template <class Control>
void LuaBehaviour::AddValueChanged(engine::GameObject* go, const ::lua::LuaFunction& luafunc, const char* operation,
                                   const char* controlName) {
  if (!Usable(go, luafunc)) return;
  // Filing comes before the control look-up, so a duplicate name throws before a listener is
  // added. An object named "Sound" bound through AddClick makes a later AddToggleClick on it throw
  // too.
  if (!evebts_.emplace(go->GetName(), luafunc).second)
    throw std::invalid_argument("An item with the same key has already been added. Key: " + go->GetName());
  auto* control = go->GetComponent<Control>();
  if (control == nullptr) {
    spdlog::warn("LuaBehaviour.{}: {} carries no {}; the function is kept but never called", operation,
                 go->GetName(), controlName);
    return;
  }
  engine::Ref<engine::GameObject> target(go);
  // The generic lambda takes whatever value type the control's event sends, which lets one
  // template serve all four controls.
  control->onValueChanged.AddListener(
      [luafunc, target](const auto& value) { CallScriptCallback(luafunc, target.Get(), value); });
}

void LuaBehaviour::AddToggleClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  AddValueChanged<ui::Toggle>(go, luafunc, "AddToggleClick", "Toggle");
}

void LuaBehaviour::AddDropDownChange(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  AddValueChanged<ui::Dropdown>(go, luafunc, "AddDropDownChange", "Dropdown");
}

void LuaBehaviour::AddSliderClick(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  AddValueChanged<ui::Slider>(go, luafunc, "AddSliderClick", "Slider");
}

void LuaBehaviour::AddFieldEvent(engine::GameObject* go, const ::lua::LuaFunction& luafunc) {
  AddValueChanged<ui::InputField>(go, luafunc, "AddFieldEvent", "InputField");
}

void LuaBehaviour::RemoveClick(engine::GameObject* go) {
  if (go == nullptr) return;
  const auto it = evebts_.find(go->GetName());
  if (it == evebts_.end()) return;
  // Released before the erase, because dropping the map's copy alone would leave the listener's
  // copy callable.
  it->second.Dispose();
  evebts_.erase(it);
}

void LuaBehaviour::ClearClick() {
  for (auto& [name, func] : evebts_) func.Dispose();
  evebts_.clear();
}

void LuaBehaviour::OnDestroy() {
  // The handles must go first, so that the collection below no longer finds these functions held
  // by the component.
  ClearClick();
  // A panel's end is where its script objects become garbage: collect them now.
  Util::ClearMemory();
  spdlog::info("~{} was destroy!", GetGameObject()->GetName());
}

}  // namespace Corvane
