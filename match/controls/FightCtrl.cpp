/*
 * Links the match's operation controls to three sources: simulation events, dispatcher messages
 * and the per-frame play state. OnEnable and OnDisable pair every registration, while Awake and
 * OnDestroy keep the static instance pointing at the live panel. Visibility changes go through
 * SetActive, which tolerates unset controls, and fading only touches the graphics below the
 * buttons. Events tied to a player are filtered by local slot or id before they act.
 */
#include "match/controls/FightCtrl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/util/Util.h"
#include "match/BattleMainSystem.h"
#include "match/ScriptCall.h"
#include "match/controls/LocalPlayer.h"
#include "net/DisPatcherCommonClass.h"
#include "net/GameDispatcher.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/ui/Graphic.h"
#include "sim/io/Events.h"

namespace Match {

using Corvane::DisPatcherCommonClass;
using Corvane::GameDispatcher;

namespace {

// No battle system counts as play not running, so callers need no null check of their own.
bool PlayRuns() {
  const BattleMainSystem* hub = BattleMainSystem::Instance();
  return hub != nullptr && hub->IsOpenBall;
}

template <class T>
void SetActive(const engine::Ref<T>& control, bool active) {
  if (control) control->GetGameObject()->SetActive(active);
}

// Both handlers are built here so that adding and removing use an identical binding; a handler
// bound differently would not match on removal.
auto OpUIHandler(FightCtrl* panel) { return GameDispatcher::OnActionHander::Bind<&FightCtrl::UpdateOpUI>(panel); }
auto VacuityHandler(FightCtrl* panel) {
  return GameDispatcher::OnActionHander::Bind<&FightCtrl::VacuityByShootJoyOnOtherOpUI>(panel);
}

// Scales the alpha of every graphic of type G on the button's direct children.
template <class G, class F>
void ScaleChildren(const engine::Component& button, F&& alpha) {
  // Only direct children are visited, so neither the button's own image nor deeper graphics
  // change.
  const engine::Transform* t = button.GetTransform();
  for (int i = 0; i < t->ChildCount(); ++i) {
    if (G* g = t->GetChild(i)->GetGameObject()->GetComponent<G>()) {
      // The colour is a local copy, so it must be written back after its alpha is changed.
      engine::Color c = g->GetColor();
      c.a = alpha(c.a);
      g->SetColor(c);
    }
  }
}

}  // namespace

void FightCtrl::Awake() {
  instance_ = this;
  if (GiveMeBallBtn) GiveMeBallBtn->RemoveListener();
}

void FightCtrl::OnDestroy() {
  // The check keeps an old panel, destroyed after a newer one woke, from clearing the newer one's
  // entry.
  if (instance_.Get() == this) instance_ = nullptr;
}

void FightCtrl::OnEnable() {
  auto& events = simfw::SimEventBus::Running();
  events.Subscribe<Sim::EventShowTripOrTrackBallButton>(this, [this](const Sim::EventShowTripOrTrackBallButton& e) {
    if (IsLocalPlayerSlot(e.playerRef)) ShowTripBallButton(static_cast<bool>(e.showTripBallButton));
  });
  events.Subscribe<Sim::EventShowPenaltyZoneTimeOut>(this, [](const Sim::EventShowPenaltyZoneTimeOut& e) {
    if (!IsLocalPlayerSlot(e.playerRef)) return;
    // Rounds to the nearest whole second, halves upwards for positive times: 2.5 shows as 3 and
    // 2.4 as 2.
    const long seconds = std::lround(e.time.ToDouble());
    (void)CallScript("UITipTextCtrl", "CreateTip", "请在" + std::to_string(seconds) + "秒内离开禁区范围");
  });
  events.Subscribe<Sim::EventGameTime>(this, [](const Sim::EventGameTime& e) {
    (void)CallScript("UIFightPanel", "SetGameTime", Corvane::Util::FormatTimer(e.gameTime.ToFloat()));
  });
  events.Subscribe<Sim::EventScore>(
      this, [](const Sim::EventScore& e) { (void)CallScript("UIFightPanel", "SetScore", e.teamFlag, e.score); });
  events.Subscribe<Sim::EventComeInGoal>(this, [this](const Sim::EventComeInGoal&) { ShowOpUI(false); });
  events.Subscribe<Sim::EventHalfOver>(this, [this](const Sim::EventHalfOver&) { ShowOpUI(false); });
  events.Subscribe<Sim::EventGameOver>(this, [this](const Sim::EventGameOver&) { ShowOpUI(false); });
  events.Subscribe<Sim::EventFootBallRight>(this, [](const Sim::EventFootBallRight& e) {
    // Team flag 0 stands for a ball that belongs to neither side; any other value leaves the line
    // alone.
    if (!PlayRuns() || e.teamFlag != 0) return;
    GameDispatcher::Instance().DisPath(DisPatcherCommonClass::m_ShowOrHideGiveMeBallLine,
                                       ShowOrHideGiveMeBallLine{false, LocalPlayerId()});
  });
  auto& bus = GameDispatcher::Instance();
  bus.AddEventListener(DisPatcherCommonClass::m_ShowOrHideOpUI, OpUIHandler(this));
  bus.AddEventListener(DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, VacuityHandler(this));
}

void FightCtrl::OnDisable() {
  // Drops all simulation subscriptions at once by owner, so a new one in OnEnable that passes this
  // panel needs no extra line here.
  simfw::SimEventBus::Running().UnsubscribeAll(this);
  auto& bus = GameDispatcher::Instance();
  bus.RemoveEventListener(DisPatcherCommonClass::m_ShowOrHideOpUI, OpUIHandler(this));
  bus.RemoveEventListener(DisPatcherCommonClass::m_VacuityByShootJoyOnOtherOpUI, VacuityHandler(this));
}

// Since this runs each frame, hiding these three controls lasts only while IsOpenBall is false.
// The track and trip buttons are left out, because which of them shows is decided by the
// simulation's event.
void FightCtrl::Update() {
  if (!PlayRuns()) return;
  SetActive(MoveJoy, true);
  SetActive(ShootJoy, true);
  SetActive(RunBtn, true);
}

void FightCtrl::ShowOpUI(bool show) {
  // Only showing is held back; hiding works in any state.
  if (show && !PlayRuns()) return;
  SetActive(MoveJoy, show);
  SetActive(ShootJoy, show);
  SetActive(RunBtn, show);
  SetActive(TrackBallBtn, show);
  SetActive(TripBallBtn, show);
}

void FightCtrl::UpdateOpUI(const std::any& value) {
  // The cast needs exactly this record type, and a record for another player id is dropped.
  const auto* record = std::any_cast<ShowOrHideOpUI>(&value);
  if (record != nullptr && record->playerId == LocalPlayerId()) ShowOpUI(record->show);
}

void FightCtrl::ShowTripBallButton(bool trip) {
  SetActive(TrackBallBtn, !trip);
  SetActive(TripBallBtn, trip);
}

// Passes raw pointers that may be null, so the callable has to check. The save-ball and
// control-ball buttons are not part of the set.
template <class F>
void FightCtrl::ForFadedButtons(F&& f) const {
  f(RunBtn.Get());
  f(GiveMeBallBtn.Get());
  f(TrackBallBtn.Get());
  f(TripBallBtn.Get());
}

void FightCtrl::VacuityByShootJoyOnOtherOpUI(const std::any& value) {
  const bool* fade = std::any_cast<bool>(&value);
  if (fade == nullptr) return;
  if (*fade) {
    ForFadedButtons([this](engine::Component* button) { VacuityButton(button); });
  } else {
    ForFadedButtons([this](engine::Component* button) { ResumeVacuityButton(button); });
  }
}

// Fading multiplies the present alpha and remembers no original. At factor 0.3 an alpha of 1
// becomes 0.3, and a second fade makes it 0.09, which one resume only lifts to 0.3. Each fade
// therefore needs exactly one resume.
void FightCtrl::VacuityButton(engine::Component* button) const {
  if (button == nullptr) return;
  const auto fade = [this](float a) { return a * vacuityScale; };
  ScaleChildren<ui::Image>(*button, fade);
  ScaleChildren<ui::Text>(*button, fade);
}

void FightCtrl::ResumeVacuityButton(engine::Component* button) const {
  if (button == nullptr) return;
  // An alpha of 0.5 faded to 0.15 returns as 0.15 / 0.3 = 0.5. The clamp stops an unfaded graphic
  // from going above 1. With a factor of zero the old alpha is lost and division is impossible,
  // hence the fixed 1.
  const auto restore = [this](float a) { return vacuityScale > 0.0f ? std::clamp(a / vacuityScale, 0.0f, 1.0f) : 1.0f; };
  ScaleChildren<ui::Image>(*button, restore);
  ScaleChildren<ui::Text>(*button, restore);
}

}  // namespace Match
