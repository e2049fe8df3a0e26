#pragma once
// The local player's input, answered once per simulation tick when the running match polls
// (InputPollCallback on the running SimCallbackBus, subscribed while the component is enabled; a
// scene holds one poller). LocalInput fills the record from the fight panel's controls and consumes
// their one-shot flags as it reads them, so a tap between two polls reaches one tick:
//   MoveDir     the move pad's drag vector, normalised (zero below 1e-5 pixels)
//   shootBall   the shoot pad's trigger, with ShootDir (the release vector, normalised) and
//               shootScale (its power); a shot forces the three kick flags off
//   kickDown    the shoot pad's flag, consumed;  kickUp likewise;  kickTouch read, not cleared
//   Run, trackBall   the run and track buttons held
//   tripBall, GiveMeBall  the trip and give-me-ball buttons' click flags, consumed
//   passBall, saveBall, interception  always off
// Floats become SimFixed by x 65536 truncated toward zero. Without a fight panel the record is all
// zero (logged once per poller); a missing control reads as a control at rest. The record goes to
// the framework marked repeatable. DebugLocalInput answers every poll with an all-zero record (test
// scenes). Main thread only.
#include "platform/engine/Component.h"
#include "platform/simfw/session/SimCallbacks.h"
#include "sim/io/Input.h"

namespace Match {

class FightCtrl;

class InputPoller : public engine::Behaviour {
 public:
  virtual void PollInput(simfw::InputPollCallback& callback) = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class LocalInput final : public InputPoller {
 public:
  void PollInput(simfw::InputPollCallback& callback) override;
  // The record the panel's controls give now, consuming their one-shot flags.
  [[nodiscard]] static Sim::Input ReadControls(FightCtrl& panel);

 private:
  bool loggedMissingPanel_ = false;
};

class DebugLocalInput final : public InputPoller {
 public:
  void PollInput(simfw::InputPollCallback& callback) override;
};

}  // namespace Match
