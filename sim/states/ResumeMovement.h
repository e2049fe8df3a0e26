#pragma once
// Where a role goes when an action ends or is let go: a moving role moves on by its intents (the
// holder dribbling, a role without the ball running or walking) and a still role stands. A sprint
// that is refused (low sprint power) falls back to walking, so power alone never holds a role in the
// state it is leaving.
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

// Moving: the holder to HoldBallRunReady with run (HoldBallWalk when refused or without run), a role
// without the ball to Run with run (Walk when refused or without run); not moving: Idle.
void ResumeMovement(simfw::Frame& frame, const RoleStateContext& role) noexcept;

// The automatic pick-up a role may make now: the pick-up result (1) while it may pick up loose balls
// and the ball is within the reach of its current state, else 0.
[[nodiscard]] int AutoPickBall(simfw::Frame& frame, const RoleStateContext& role) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
