/*
 * Gathers the state of the fight panel's controls into one simulation input record per poll. The
 * enabled poller receives the callback, finds the panel, reads each control that exists and hands
 * the record over. Reading changes the controls: one-shot flags are cleared on the way, so a
 * second read in the same tick would miss them.
 */
#include "match/controls/LocalInput.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "match/controls/FightCtrl.h"

namespace Match {

namespace {

// A screen vector as a unit pitch-input direction.
simfw::SimVector2 Direction(const engine::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // Keeps the division below away from zero. Only the direction survives: (60, 80) has length 100
  // and becomes (0.6, 0.8), so a longer drag does not move the player faster through this vector.
  if (length < 1e-5f) return simfw::SimVector2::kZero;
  return {simfw::SimFixed::FromFloat(v.x / length), simfw::SimFixed::FromFloat(v.y / length)};
}

// Reads a flag and clears it.
bool Take(bool& flag) noexcept {
  const bool value = flag;
  flag = false;
  return value;
}

}  // namespace

void InputPoller::OnEnable() {
  // PollInput is virtual, so this one subscription serves whichever poller derives from the class.
  // It is keyed by this, which OnDisable uses to remove it.
  simfw::SimCallbackBus::Running().Subscribe(this, [this](simfw::InputPollCallback& callback) { PollInput(callback); });
}

void InputPoller::OnDisable() { simfw::SimCallbackBus::Running().Unsubscribe(this); }

Sim::Input LocalInput::ReadControls(FightCtrl& panel) {
  Sim::Input input{};
  if (ShootJoystickCtrl* shoot = panel.ShootJoy.Get()) {
    // Sampled once, so the override below and shootBall agree although the trigger is cleared in
    // between.
    const bool shot = shoot->isTrigger;
    // Taken even when a shot follows, so a pending kick is used up with the shot and does not
    // surface on the next tick.
    input.kickUp = simfw::SimBool::From(Take(shoot->kickUp));
    input.kickDown = simfw::SimBool::From(Take(shoot->kickDown));
    input.kickTouch = simfw::SimBool::From(shoot->kickTouch);
    if (shot) {
      input.kickUp = input.kickDown = input.kickTouch = simfw::SimBool::From(false);
      // Filled on the shot's tick only; on other ticks direction and scale stay zero.
      input.ShootDir = Direction(shoot->m_ShootDir);
      input.shootScale = simfw::SimFixed::FromFloat(shoot->shootBallScale());
      shoot->isTrigger = false;
    }
    input.shootBall = simfw::SimBool::From(shot);
  }
  if (const LongButton* run = panel.RunBtn.Get()) input.Run = simfw::SimBool::From(run->IsPressed);
  if (const JoystickCtrl* move = panel.MoveJoy.Get()) input.MoveDir = Direction(move->m_dir);
  if (Lobby::UIButton* trip = panel.TripBallBtn.Get()) input.tripBall = simfw::SimBool::From(Take(trip->IsClick));
  if (const LongButton* track = panel.TrackBallBtn.Get()) input.trackBall = simfw::SimBool::From(track->IsPressed);
  Lobby::UIButton* give = panel.GiveMeBallBtn.Get();
  // The null test comes first, so Take never dereferences a missing button.
  input.GiveMeBall = simfw::SimButton::FromHeld(give != nullptr && Take(give->IsClick));
  return input;
}

void LocalInput::PollInput(simfw::InputPollCallback& callback) {
  FightCtrl* panel = FightCtrl::Instance();
  // The flag is never reset, so a panel that comes and goes is reported once only.
  if (panel == nullptr && !loggedMissingPanel_) {
    loggedMissingPanel_ = true;
    spdlog::error("LocalInput: no fight panel in the scene; the local player's input is all zero");
  }
  const Sim::Input input = panel != nullptr ? ReadControls(*panel) : Sim::Input{};
  callback.SetInput(input, simfw::kInputRepeatable);
}

void DebugLocalInput::PollInput(simfw::InputPollCallback& callback) {
  callback.SetInput(Sim::Input{}, simfw::kInputRepeatable);
}

}  // namespace Match
