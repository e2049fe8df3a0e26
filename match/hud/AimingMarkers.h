#pragma once
// The local role's aiming markers as a battle scene shows them: under a root that stays on the local
// player's role model (the views' services; where it was while there is none), the shot line with its
// end marker and the direction arrow, each hidden until the shoot pad shows it, and their managers,
// which follow the pad's events on the in-match bus. The line's mesh tiles a "HudAimLine" material
// (shader "Hud/AimLine", vector "_Tiling"), the arrow fills a "HudAimArrow" one (shader
// "Hud/AimArrow", float "_progress"). Needs a current engine; main thread only.
#include "match/hud/UICanvasShootBallTowardLine.h"
#include "match/hud/UICanvas_ArrowFill.h"
#include "platform/engine/GameObject.h"

namespace Match {

// Keeps its object at the local player's role model.
class LocalRoleAnchor final : public engine::Behaviour {
 protected:
  void LateUpdate() override;
};

struct AimingMarkers {
  engine::GameObject* root = nullptr;  // "AimingMarkers"
  UICanvasShootBallTowardLine* shotLine = nullptr;
  UICanvas_ArrowFill* arrow = nullptr;
};

// Under `parent` (a root when null).
[[nodiscard]] AimingMarkers BuildAimingMarkers(engine::Transform* parent = nullptr);

}  // namespace Match
