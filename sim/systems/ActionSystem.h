#pragma once
// Runs once per role (every entity with PlayerID and PlayerState) each tick while the ball is in
// play, stepping the role's state machine; nothing moves while a kick-off is pending. Also receives
// TacklesInBall: every role dribbling at a run (HoldBallRun) goes back to Idle.
#include "platform/simfw/SimSystem.h"
#include "sim/Signals.h"

namespace Sim::Custom::System {

class ActionSystem final : public simfw::SimUpdateSystem, public ISignalTacklesInBall {
 public:
  ActionSystem() : SimUpdateSystem("ActionSystem") {}

  void Update(simfw::Frame& frame) override;
  void TacklesInBall(simfw::Frame& frame) override;
};

}  // namespace Sim::Custom::System
