#pragma once
// The local player's match screen in a battle scene: the HUD canvas (scores, clock, tips, attack
// tint), the local role's aiming markers with the shot area that finds the pass target (a trigger box
// in front of the role that turns with the shoot pad, seeing the role models' colliders), and, when
// asked, the fight panel with its input polling and the HUD's services read from the battle hub (the
// half being played, the main camera and the shoot pad's reach). Needs a current engine; main thread
// only.
#include "match/controls/FightCtrl.h"
#include "match/controls/RoleCheckManager.h"
#include "match/hud/AimingMarkers.h"
#include "match/hud/HudServices.h"
#include "match/hud/MatchHud.h"

namespace Match {

// The HUD's services of a battle scene with its hub and fight panel, installed while enabled.
class BattleHudServices final : public engine::Behaviour, public HudServices {
 public:
  [[nodiscard]] bool IsFirstHalf() const override;
  [[nodiscard]] engine::Camera* MatchCamera() const override { return nullptr; }
  [[nodiscard]] float MaxShootBallDis() const override;

 protected:
  void OnEnable() override { SetCurrent(this); }
  void OnDisable() override;
};

struct MatchScreenParts {
  bool fightPanel = true;   // with its LocalInput: only where nothing else answers the local polls
  bool hudServices = true;  // false where the scene installs HUD services of its own
};

struct MatchScreen {
  FightCtrl* panel = nullptr;
  MatchHud hud;
  AimingMarkers markers;
  RoleCheckManager* shotArea = nullptr;  // under the markers
};

// The HUD and the markers under `parent` (roots when null); the panel's canvas is a root.
MatchScreen BuildMatchScreen(MatchScreenParts parts = {}, engine::Transform* parent = nullptr);

}  // namespace Match
