/*
 * Assembles the HUD's object tree in code and reads its visible state back. The builder creates
 * each controller, hands it the text or image objects it drives and sets the starting values, all
 * under an inactive canvas. Activating the canvas last enables the controllers, which then
 * subscribe and change those same objects as match events arrive. Reading takes the values
 * straight from the widgets, so no second copy of the state has to be kept in step.
 */
#include "match/hud/MatchHud.h"

#include "match/hud/AttackDirTipCtrl.h"
#include "match/hud/GameTimeCtrl.h"
#include "match/hud/ScoreCtrl.h"
#include "match/hud/TipInfoCtrl.h"
#include "platform/ui/Canvas.h"

namespace Match {
namespace {

template <class G>
G* Element(const char* name, engine::Transform* parent) {
  return ui::CreateUIObject(name, parent)->AddComponent<G>();
}

std::string Shown(const engine::Ref<ui::Text>& text) { return text ? text->GetText() : std::string(); }

}  // namespace

MatchHud BuildMatchHud(engine::Transform* parent) {
  MatchHud hud;
  hud.canvas = ui::CreateUIObject("MatchHud", parent);
  hud.canvas->AddComponent<ui::Canvas>();
  engine::Transform* root = hud.canvas->GetTransform();
  // Built inactive: the components start listening when everything is in place.
  hud.canvas->SetActive(false);

  engine::GameObject* score = ui::CreateUIObject("Score", root);
  hud.score = score->AddComponent<ScoreCtrl>();
  hud.score->m_MineScore = Element<ui::Text>("MineScore", score->GetTransform());
  hud.score->m_EnemyScore = Element<ui::Text>("EnemyScore", score->GetTransform());
  // The literal 0 picks the integer overload and gives "0". The texts must be assigned first,
  // because the setters drop a score that has no text.
  hud.score->SetMineScore(0);
  hud.score->SetEnemyScore(0);

  engine::GameObject* clock = ui::CreateUIObject("GameTime", root);
  hud.clock = clock->AddComponent<GameTimeCtrl>();
  hud.clock->gameTimeText = Element<ui::Text>("Time", clock->GetTransform());
  hud.clock->gameTimeText->SetText("00:00");

  engine::GameObject* tip = ui::CreateUIObject("TipInfo", root);
  hud.tip = tip->AddComponent<TipInfoCtrl>();
  engine::GameObject* background = ui::CreateUIObject("Bg", tip->GetTransform());
  background->AddComponent<ui::Image>();
  hud.tip->bg = background;
  hud.tip->tipInfoText = Element<ui::Text>("Text", background->GetTransform());
  // Just the background, with the text below it, is hidden. The TipInfo object stays active so
  // that its controller is enabled with the canvas and can show the background later.
  background->SetActive(false);

  engine::GameObject* attack = ui::CreateUIObject("AttackDirTip", root);
  hud.attackTip = attack->AddComponent<AttackDirTipCtrl>();
  hud.attackTip->teamTipImage = Element<ui::Image>("TeamTip", attack->GetTransform());

  hud.canvas->SetActive(true);
  return hud;
}

// Dereferences the controller pointers unchecked, so it needs a built HUD whose objects still
// exist.
MatchHudState MatchHud::Read() const {
  MatchHudState state;
  state.mineScore = Shown(score->m_MineScore);
  state.enemyScore = Shown(score->m_EnemyScore);
  state.clock = Shown(clock->gameTimeText);
  state.tip = Shown(tip->tipInfoText);
  // False as well while the canvas or another parent is inactive; the tip text above is read even
  // when hidden.
  state.tipShown = tip->bg && tip->bg->ActiveInHierarchy();
  state.attackTint = attackTip->teamTipImage ? attackTip->teamTipImage->GetColor() : engine::Color{};
  return state;
}

}  // namespace Match
