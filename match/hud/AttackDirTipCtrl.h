#pragma once
// AttackDirTipCtrl: tints the attack-direction tip in the local player's team colour when the
// simulation tells a local player its team (EventTeamFlagTip): pure red for the red team, pure blue
// otherwise. Main thread only.
#include "match/services/SimEventSubscription.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Match {

class AttackDirTipCtrl : public engine::Behaviour {
 public:
  AttackDirTipCtrl() : events_(this) {}

  engine::Ref<ui::Image> teamTipImage;

  void ChangeImageColor(engine::Color color) {
    if (teamTipImage) teamTipImage->SetColor(color);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override { events_.Clear(); }

 private:
  SimEventSubscription events_;
};

}  // namespace Match
