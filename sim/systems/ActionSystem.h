#pragma once
// Turns each role's slot input into the intents of its PlayerState, raises the role's button hints
// and steps its state machine; the only place where player input reaches the rules. Runs once per
// role (every entity with PlayerID, PlayerState and a CharacterMover) each tick, predicted and
// verified alike, while the ball is in play: nothing moves and no intent changes while a kick-off is
// pending. A dummy role (DebugFlag) keeps its intents and is only stepped.
// Also receives TacklesInBall: every role dribbling at a run (HoldBallRun) goes back to Idle.
#include "platform/simfw/frame/SimFilterSystem.h"
#include "platform/simfw/physics/CharacterMover.h"
#include "sim/io/Signals.h"
#include "sim/match/PlayerID.h"
#include "sim/match/PlayerState.h"
#include "sim/record/Enums.h"

namespace Sim {
struct GameManager;
}

namespace Sim::Custom::System {

class ActionSystem final : public simfw::SimFilterSystem<PlayerID, PlayerState, simfw::CharacterMover>,
                           public ISignalTacklesInBall {
 public:
  ActionSystem() : SimFilterSystem("ActionSystem") {}

  void Update(simfw::Frame& frame, EntityHandle entity, PlayerID& id, PlayerState& state,
              simfw::CharacterMover& mover) override;
  void TacklesInBall(simfw::Frame& frame) override;

  // A stick direction (x, y) on the pitch as (x', 0, y'), same length: reversed for blue in the
  // first half and for red in the second (ends swap at half time).
  [[nodiscard]] static SimVector3 GetMoveDir(const GameManager& gameManager, TeamFlag teamFlag, SimVector2 dir) noexcept;
  // The same mirrored direction at unit length (world forward for a zero direction).
  [[nodiscard]] static SimVector3 GetShootDir(const GameManager& gameManager, TeamFlag teamFlag, SimVector2 dir) noexcept;
};

}  // namespace Sim::Custom::System
