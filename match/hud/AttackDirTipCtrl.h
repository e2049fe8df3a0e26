#pragma once
// AttackDirTipCtrl: tints the attack-direction tip in the local player's team colour when the
// simulation tells a local player its team (EventTeamFlagTip): pure red for the red team, pure blue
// otherwise. Main thread only.
#include "match/hud/HudListeners.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Match {

class AttackDirTipCtrl : public HudEventListener {
 public:
  engine::Ref<ui::Image> teamTipImage;

  void ChangeImageColor(engine::Color color) {
    if (teamTipImage) teamTipImage->SetColor(color);
  }

 protected:
  void OnEnable() override;
};

}  // namespace Match
