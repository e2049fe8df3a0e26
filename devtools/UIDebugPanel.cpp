/*
 * Wires the panel's buttons once in Start: two toggle the body, three pass a request to whichever
 * debug manager exists at the time of the click.
 */
#include "devtools/UIDebugPanel.h"

#include "devtools/GameDebugManager.h"
#include "framework/config/AppConst.h"
#include "platform/engine/GameObject.h"

namespace DevTools {

void UIDebugPanel::Awake() {
  if (!Corvane::AppConst::DebugMode) engine::Object::Destroy(GetGameObject());
}

void UIDebugPanel::Start() {
  if (!Corvane::AppConst::DebugMode) return;  // on its way out
  Open(false);
  // The listeners hold a reference that turns null with the panel, so a click after its removal
  // does nothing.
  const engine::Ref<UIDebugPanel> self(this);
  if (openButton)
    openButton->onClick.AddListener([self] {
      if (self) self->Open(true);
    });
  if (offButton)
    offButton->onClick.AddListener([self] {
      if (self) self->Open(false);
    });
  // Looks the manager up on each click, so the panel may start before one exists; without one the
  // click is ignored.
  const auto onClick = [](const engine::Ref<ui::Button>& button, auto action) {
    if (button)
      button->onClick.AddListener([action] {
        if (GameDebugManager* manager = GameDebugManager::instance()) action(*manager);
      });
  };
  onClick(addTeamScarecrowButton, [](GameDebugManager& m) { m.CreateRole(true); });
  onClick(addEnemyScarecrowButton, [](GameDebugManager& m) { m.CreateRole(false); });
  onClick(delScarecrowButton, [](GameDebugManager& m) { m.DeleteRole(); });
}

void UIDebugPanel::Open(bool open) const {
  if (debugPanel) debugPanel->SetActive(open);
  if (openButton) openButton->GetGameObject()->SetActive(!open);
}

}  // namespace DevTools
