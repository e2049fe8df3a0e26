/*
 * Shows a debug panel that can be opened and closed, and removes its own object when debug mode is
 * off. Awake decides whether it stays, and Start closes the panel and wires both buttons to Open.
 */
#include "lobby/views/UIDebugPanel.h"

#include "framework/config/AppConst.h"
#include "platform/engine/GameObject.h"

namespace Lobby {

void UIDebugPanel::Awake() {
  if (!Corvane::AppConst::DebugMode) engine::Object::Destroy(GetGameObject());
}

void UIDebugPanel::Start() {
  if (!Corvane::AppConst::DebugMode) return;  // on its way out
  Open(false);
  const engine::Ref<UIDebugPanel> self(this);
  if (openButton)
    openButton->onClick.AddListener([self] {
      if (self) self->Open(true);
    });
  if (offButton)
    offButton->onClick.AddListener([self] {
      if (self) self->Open(false);
    });
}

void UIDebugPanel::Open(bool open) const {
  // The panel and its open button take opposite states, so the button returns when the panel
  // closes.
  if (debugPanel) debugPanel->SetActive(open);
  if (openButton) openButton->GetGameObject()->SetActive(!open);
}

}  // namespace Lobby
