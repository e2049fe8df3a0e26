#include "framework/ui/ButtonSound.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/EventTrigger.h"

namespace Corvane {

void ButtonSound::Start() {
  button = GetComponent<ui::Button>();
  if (!button) {
    spdlog::error("ButtonSound on {}: no button", GetGameObject()->GetName());
    return;
  }
  engine::GameObject* go = button->GetGameObject();
  auto* trigger = go->GetComponent<ui::EventTrigger>();
  if (trigger == nullptr) trigger = go->AddComponent<ui::EventTrigger>();
  ui::EventTrigger::Entry& entry = trigger->triggers.emplace_back();
  entry.eventID = ui::EventTriggerType::PointerDown;
  entry.callback.AddListener([](ui::PointerEventData&) {});
}

}  // namespace Corvane
