/*
 * Finds the button when the component starts and appends a pointer-down entry with an empty
 * listener to its event trigger.
 */
#include "framework/ui/ButtonSound.h"

#include <spdlog/spdlog.h>

#include "framework/device/SceneObjectUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/EventTrigger.h"

namespace Corvane {

void ButtonSound::Start() {
  button = GetComponent<ui::Button>();
  if (!button) {
    spdlog::error("ButtonSound on {}: no button", GetGameObject()->GetName());
    return;
  }
  auto* trigger = SceneObjectUtil::AddOrGetComponent<ui::EventTrigger>(button->GetGameObject());
  // Filled in place, as entry refers to the element inside the trigger's list.
  ui::EventTrigger::Entry& entry = trigger->triggers.emplace_back();
  entry.eventID = ui::EventTriggerType::PointerDown;
  entry.callback.AddListener([](ui::PointerEventData&) {});
}

}  // namespace Corvane
