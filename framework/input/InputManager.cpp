#include "framework/input/InputManager.h"

#include <algorithm>
#include <memory>

#include <spdlog/spdlog.h>

#include "platform/lua/LuaState.h"
#include "platform/lua/NativeObject.h"
#include "platform/lua/Stack.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Corvane {
namespace {

InputManager::Listener* Find(InputManager::ListenerTable& table, const engine::GameObject* key) {
  const auto it = std::find_if(table.begin(), table.end(), [key](const auto& l) { return l.key.Get() == key; });
  return it == table.end() ? nullptr : &*it;
}

}  // namespace

void InputManager::OnEnable() {
  auto* recognizer = recognizer_.Get();
  if (recognizer == nullptr) {
    // On a child of its own, so the manager object carries only managers.
    auto* holder = engine::GameObject::Create("GestureRecognizer", GetTransform());
    recognizer = holder->AddComponent<gesture::GestureRecognizer>();
    recognizer_ = recognizer;
    // The UI element under a finger is the event system's top-most raycast target, so that with UI
    // compatibility on a touch that begins on the UI starts no gesture.
    recognizer->SetUIPicker([](engine::Vector2 point) -> engine::GameObject* {
      const std::vector<ui::Graphic*> hits = ui::EventSystem::RaycastAll(point);
      return hits.empty() ? nullptr : hits.front()->GetGameObject();
    });
  }
  for (int e = 0; e < gesture::kGestureEventCount; ++e) {
    const auto event = static_cast<gesture::GestureEvent>(e);
    subscriptions_.push_back(recognizer->Subscribe(event, [this, event](const gesture::Gesture& g) { Relay(event, g); }));
  }
}

void InputManager::OnDisable() { Unsubscribe(); }

void InputManager::OnDestroy() { Unsubscribe(); }

void InputManager::Unsubscribe() {
  if (auto* recognizer = recognizer_.Get()) {
    for (const int id : subscriptions_) recognizer->Unsubscribe(id);
  }
  subscriptions_.clear();
}

void InputManager::Relay(gesture::GestureEvent event, const gesture::Gesture& record) {
  if (event == gesture::GestureEvent::Cancel2Fingers) {
    if (auto* recognizer = recognizer_.Get()) {
      recognizer->SetPinchEnabled(true);
      recognizer->SetTwistEnabled(true);
    }
  }
  const auto found = inputEvents.find(kGestureEventNames[static_cast<std::size_t>(event)]);
  if (found == inputEvents.end()) return;
  // A copy: a called function may clear or remove events at once.
  const ListenerTable table = found->second;
  engine::GameObject* const self = GetGameObject();
  // Scripts get their own copy of the record.
  const auto shared = lua::NativeObject::Share(std::make_shared<const gesture::Gesture>(record));
  for (const auto& listener : table) {
    engine::GameObject* key = listener.key.Get();
    if (key == nullptr) continue;  // its object is gone
    const bool global = key == self;
    if (!global && key != record.pickedObject && key != record.pickedUIElement) continue;
    for (const auto& function : listener.functions) {
      if (!function.IsAlive()) continue;  // released by its script
      // A script error ends this relay; the error itself is logged by the call.
      if (!function.Call(shared, key)) return;
    }
  }
}

void InputManager::AddEvent(const std::string& eventName, engine::GameObject* go, lua::LuaFunction inputEvent) {
  spdlog::warn("Add event {}", eventName);
  if (go != nullptr) spdlog::error("eventName = {}", go->GetName());
  StartCoroutine(AddAtEndOfFrame(eventName, go, std::move(inputEvent)));
}

engine::Routine InputManager::AddAtEndOfFrame(std::string eventName, engine::Ref<engine::GameObject> go,
                                              lua::LuaFunction inputEvent) {
  const bool global = !go;
  co_await engine::WaitForEndOfFrame{};
  if (!global && !go) co_return;  // the object went away meanwhile
  auto& table = inputEvents[eventName];
  // The manager's own object named explicitly counts as a global listener too.
  engine::GameObject* key = global ? GetGameObject() : go.Get();
  Listener* listener = Find(table, key);
  if (listener == nullptr) {
    table.push_back({key, {}});
    listener = &table.back();
  }
  if (key == GetGameObject()) {
    listener->functions.push_back(std::move(inputEvent));
  } else {
    listener->functions = {std::move(inputEvent)};
  }
}

void InputManager::RemoveEvent(const std::string& eventName, engine::GameObject& go) {
  const auto found = inputEvents.find(eventName);
  if (found == inputEvents.end() || Find(found->second, &go) == nullptr) return;
  StartCoroutine(RemoveAtEndOfFrame(eventName, &go));
}

engine::Routine InputManager::RemoveAtEndOfFrame(std::string eventName, engine::Ref<engine::GameObject> go) {
  co_await engine::WaitForEndOfFrame{};
  // Only from the table that existed at the call: a Remove meanwhile leaves any new one alone.
  const auto found = inputEvents.find(eventName);
  if (found == inputEvents.end()) co_return;
  std::erase_if(found->second, [&](const Listener& l) { return l.key == go; });
}

}  // namespace Corvane
