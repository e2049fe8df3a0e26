#pragma once
// The match screen's HUD canvas as a battle scene builds it: the two score texts (ScoreCtrl), the
// clock (GameTimeCtrl), the centre tip with its background (TipInfoCtrl) and the attack-direction
// tint (AttackDirTipCtrl), each driven by the running match's events while the canvas is active.
// Read gives what the screen shows. Needs a current engine; main thread only.
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"

namespace Match {

class ScoreCtrl;
class GameTimeCtrl;
class TipInfoCtrl;
class AttackDirTipCtrl;

struct MatchHudState {
  std::string mineScore, enemyScore;
  std::string clock;
  std::string tip;
  bool tipShown = false;
  engine::Color attackTint;
};

struct MatchHud {
  engine::GameObject* canvas = nullptr;  // "MatchHud"
  ScoreCtrl* score = nullptr;
  GameTimeCtrl* clock = nullptr;
  TipInfoCtrl* tip = nullptr;
  AttackDirTipCtrl* attackTip = nullptr;

  [[nodiscard]] MatchHudState Read() const;
};

// The canvas under `parent` (a root when null), the scores "0", the clock "00:00", the tip hidden.
[[nodiscard]] MatchHud BuildMatchHud(engine::Transform* parent = nullptr);

}  // namespace Match
