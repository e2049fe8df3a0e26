#pragma once
// Runs once per role (every entity with PlayerID, PlayerState and a CharacterMover) each tick while
// the ball is in play, stepping the role's state machine; nothing moves while a kick-off is pending.
// Also receives TacklesInBall: every role dribbling at a run (HoldBallRun) goes back to Idle.
#include "platform/simfw/SimFilterSystem.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "sim/PlayerID.h"
#include "sim/PlayerState.h"
#include "sim/Signals.h"

namespace Sim::Custom::System {

class ActionSystem final : public simfw::SimFilterSystem<PlayerID, PlayerState, simfw::CharacterMover>,
                           public ISignalTacklesInBall {
 public:
  ActionSystem() : SimFilterSystem("ActionSystem") {}

  void Update(simfw::Frame& frame, EntityHandle entity, PlayerID& id, PlayerState& state,
              simfw::CharacterMover& mover) override;
  void TacklesInBall(simfw::Frame& frame) override;
};

}  // namespace Sim::Custom::System
