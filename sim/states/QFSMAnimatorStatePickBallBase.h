#pragma once
// The pick-up states. Every entry takes and glues the ball where it lies, stops it and restarts the
// ball's clip clock with the PickBallRun clip (whichever pick-up state is entered). PickBallWalk and
// PickBallRun last one tick: the role faces the ball, snaps it to the foot and stands (Idle). The
// forward pick-ups draw the ball to the foot in their clip's window of event 0 and stand at its end;
// the back pick-up does the same in three parts, of which only the last has a tick.
// Only PickBallRun is entered, by a successful steal.

namespace simfw {
class Frame;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

// The shared entry, and the tick of the forward pick-ups.
struct QFSMAnimatorStatePickBallBase {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept;
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

struct QFSMAnimatorStatePickBallWalk : QFSMAnimatorStatePickBallBase {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};
struct QFSMAnimatorStatePickBallRun : QFSMAnimatorStatePickBallWalk {};

struct QFSMAnimatorStatePickBallForward : QFSMAnimatorStatePickBallBase {};
struct QFSMAnimatorStatePickBallForwardLeft : QFSMAnimatorStatePickBallBase {};
struct QFSMAnimatorStatePickBallForwardRight : QFSMAnimatorStatePickBallBase {};

// Entry only.
struct QFSMAnimatorStatePickBallBackOnStart {
  static void Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
    QFSMAnimatorStatePickBallBase::Start(frame, role);
  }
};

// Tick only: stands at the clip's end, drawing the ball to the foot meanwhile.
struct QFSMAnimatorStatePickBallBackOnExit {
  static void Update(simfw::Frame& frame, const RoleStateContext& role) noexcept;
};

}  // namespace Sim::Custom::Logic::FSMAnimator
