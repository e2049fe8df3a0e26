/*
 * Start wires four pointer events of the object's event trigger to ScaleTo, which tweens the
 * button's scale. Without a button on the object nothing is wired, and the trigger is not added
 * either.
 */
#include "lobby/widgets/UIButtonScale.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/PropertyTween.h"
#include "platform/ui/EventTrigger.h"

namespace Corvane::UI {
namespace {

constexpr float kEnlarged = 1.1f;
constexpr float kSeconds = 0.1f;

}  // namespace

void UIButtonScale::Start() {
  button = GetComponent<ui::Button>();
  if (!button) return;
  engine::GameObject* go = button->GetGameObject();
  auto* trigger = go->GetComponent<ui::EventTrigger>();
  if (trigger == nullptr) trigger = go->AddComponent<ui::EventTrigger>();
  const engine::Ref<UIButtonScale> self(this);
  const auto entry = [&trigger, self](ui::EventTriggerType type, float scale) {
    ui::EventTrigger::Entry e;
    e.eventID = type;
    // The listener is kept by the trigger, which may outlive this component, so it holds a checked
    // reference and not a bare this.
    e.callback.AddListener([self, scale](ui::PointerEventData&) {
      if (self) self->ScaleTo(scale);
    });
    trigger->triggers.push_back(std::move(e));
  };
  entry(ui::EventTriggerType::PointerDown, kEnlarged);
  entry(ui::EventTriggerType::PointerUp, 1.0f);
  entry(ui::EventTriggerType::PointerEnter, kEnlarged);
  entry(ui::EventTriggerType::PointerExit, 1.0f);
}

void UIButtonScale::ScaleTo(float scale) const {
  // Tested at each event, not at wiring time, so a later change of the button's state counts.
  if (!button || !button->IsInteractable()) return;
  (void)tween::ScaleLocal(button->GetTransform(), {scale, scale, scale}, kSeconds);
}

}  // namespace Corvane::UI
