#pragma once
// The in-match developer panel, which exists only in debug mode (AppConst.DebugMode): elsewhere it
// removes its own object when created. It starts closed with only the open button shown; the open
// button shows the panel body and hides itself, the close button does the reverse. Its three dummy
// buttons ask the debug manager (GameDebugManager.instance) for a dummy on the local player's team,
// one on the other team, or the removal of the dummy next to the local hero. Main thread only.
#include "platform/engine/Component.h"
#include "platform/ui/Selectable.h"

namespace DevTools {

class UIDebugPanel : public engine::Behaviour {
 public:
  engine::Ref<ui::Button> openButton;
  engine::Ref<ui::Button> offButton;
  engine::Ref<ui::Button> addTeamScarecrowButton;
  engine::Ref<ui::Button> addEnemyScarecrowButton;
  engine::Ref<ui::Button> delScarecrowButton;
  engine::Ref<engine::GameObject> debugPanel;  // the panel body

 protected:
  void Awake() override;
  void Start() override;

 private:
  void Open(bool open) const;
};

}  // namespace DevTools
