#pragma once
// ScoreCtrl: the two score texts of the match screen. Each EventScore sets the local team's text
// (the local player's team, MatchViewServices) or the other one. Main thread only.
#include <cstdint>
#include <string>

#include "match/hud/HudListeners.h"
#include "platform/engine/Component.h"
#include "platform/ui/Graphic.h"

namespace Match {

class ScoreCtrl : public HudEventListener {
 public:
  engine::Ref<ui::Text> m_MineScore, m_EnemyScore;

  // Set the text when it exists.
  void SetMineScore(const std::string& score) { SetText(m_MineScore.Get(), score); }
  void SetEnemyScore(const std::string& score) { SetText(m_EnemyScore.Get(), score); }
  void SetMineScore(std::int32_t score) { SetMineScore(std::to_string(score)); }
  void SetEnemyScore(std::int32_t score) { SetEnemyScore(std::to_string(score)); }

 protected:
  void OnEnable() override;

 private:
  static void SetText(ui::Text* text, const std::string& score) {
    if (text != nullptr) text->SetText(score);
  }
};

}  // namespace Match
