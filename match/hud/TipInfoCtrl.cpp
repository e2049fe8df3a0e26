/*
 * Drives the centre tip as a small set of event handlers that share two widgets, the background
 * and the text inside it. Visibility and wording are set separately, so an event may change one
 * and leave the other as it was. No state is kept here beyond what the widgets hold.
 */
#include "match/hud/TipInfoCtrl.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "sim/io/Events.h"
#include "sim/record/Enums.h"

namespace Match {
namespace {

// Whole seconds, halves away from zero.
std::string Rounded(simfw::SimFixed seconds) { return std::to_string(std::llround(seconds.ToDouble())); }

}  // namespace

void TipInfoCtrl::ShowBackground(bool show) {
  if (bg) bg->SetActive(show);
}

void TipInfoCtrl::SetText(std::string text) {
  if (tipInfoText) tipInfoText->SetText(std::move(text));
}

void TipInfoCtrl::OnEnable() {
  events_.Subscribe<Sim::EventComeInGoal>([this](const Sim::EventComeInGoal& e) {
    ShowBackground(true);
    SetText(std::string(e.teamFlag == static_cast<std::int32_t>(Sim::TeamFlag::RedTeam) ? kRedGoal : kBlueGoal));
  });
  // Shows the background with whatever text was last set; the countdown number arrives with the
  // open ball time events.
  events_.Subscribe<Sim::EventResetOpenBall>([this](const Sim::EventResetOpenBall&) { ShowBackground(true); });
  events_.Subscribe<Sim::EventOpenBallTime>(
      [this](const Sim::EventOpenBallTime& e) { SetText(Rounded(e.gameTime)); });
  events_.Subscribe<Sim::EventOpenBall>([this](const Sim::EventOpenBall&) { ShowBackground(false); });
  events_.Subscribe<Sim::EventHalfOver>([this](const Sim::EventHalfOver&) {
    spdlog::info("{}", kHalfTime);
    ShowBackground(true);
    SetText(std::string(kHalfTime));
  });
  // Shows the background again, so the countdown does not depend on the half over event. A time of
  // 9.5 appends 10 to the half time text.
  events_.Subscribe<Sim::EventHalfOverTime>([this](const Sim::EventHalfOverTime& e) {
    ShowBackground(true);
    SetText(std::string(kHalfTime) + Rounded(e.time));
  });
  events_.Subscribe<Sim::EventGameOver>([this](const Sim::EventGameOver&) { ShowBackground(false); });
}

}  // namespace Match
