#pragma once
// The steps the trap, pick-up and chase states share: the way to the ball on the ground, stopping
// the ball dead, gluing the trapped ball in the clip's window of event 0, and where a trap goes when
// its clip has ended.
#include "sim/states/RoleStateContext.h"

namespace Sim {
struct GameManager;
}

namespace Sim::Custom::Logic::FSMAnimator {

// The unit vector from the role toward the ball on the ground plane; zero without a ball.
[[nodiscard]] SimVector3 GroundDirectionToBall(simfw::Frame& frame, const RoleStateContext& role) noexcept;

// The ball's body comes to rest where it is.
void StopBall(simfw::Frame& frame, const GameManager& game) noexcept;

// A holder inside event 0's window of its clip glues the ball; a glued ball is then drawn to the
// foot point.
void GlueTrappedBall(simfw::Frame& frame, const RoleStateContext& role) noexcept;

// The start of a trap's tick: the role turns toward the ball at pickBallRotationSpeedRun. At the
// clip's end a glued ball is put on the foot and a role that missed the ball with the track button
// held chases it (TrackBallRun, then at once TrackBallWalk; a refused chase stays for a retry on the
// next tick), any other role moves on (ResumeMovement). True while the trap goes on, false once it
// has ended.
[[nodiscard]] bool TurnOrFinishTrap(simfw::Frame& frame, const RoleStateContext& role) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
