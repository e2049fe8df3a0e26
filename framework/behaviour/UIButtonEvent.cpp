#include "framework/behaviour/UIButtonEvent.h"

#include "framework/behaviour/ScriptCallback.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

void UIButtonEvent::OnPointerDown(ui::PointerEventData& data) {
  ui::Button::OnPointerDown(data);
  CallScriptCallbackIfAlive(onPointerDown, GetGameObject());
}

void UIButtonEvent::OnPointerUp(ui::PointerEventData& data) {
  ui::Button::OnPointerUp(data);
  CallScriptCallbackIfAlive(onPointerUp, GetGameObject());
}

}  // namespace Corvane
