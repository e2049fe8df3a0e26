/*
 * Forwards shoot pad directions to the arrow and lets callers switch the arrow's object on or off.
 * The two are independent: a direction still turns an arrow that is hidden.
 */
#include "match/hud/UICanvasShootArrowsManager.h"

#include "match/hud/PadDirection.h"
#include "net/DisPatcherCommonClass.h"
#include "platform/engine/GameObject.h"

namespace Match {

void UICanvasShootArrowsManager::OnEnable() {
  bus_.Add(Corvane::DisPatcherCommonClass::m_SendDataShootDir,
           BusListeners::Handler::Bind<&UICanvasShootArrowsManager::SendDataShootDir>(this));
}

void UICanvasShootArrowsManager::SendDataShootDir(const std::any& payload) {
  const auto* pad = std::any_cast<engine::Vector3>(&payload);
  if (destory || pad == nullptr || !uICanvasArrowFill) return;
  uICanvasArrowFill->SetDir(LocalPitchDirection(*pad));
}

void UICanvasShootArrowsManager::HideOrShow(const std::any& payload) {
  // The payload must hold exactly a bool; an int is not converted but ignored.
  const auto* show = std::any_cast<bool>(&payload);
  if (destory || show == nullptr || !uICanvasArrowFill) return;
  uICanvasArrowFill->GetGameObject()->SetActive(*show);
}

}  // namespace Match
