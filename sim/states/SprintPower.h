#pragma once
// Sprint power (RoleRuntimeData.runPower) while a role sprints: a drain timer of the role's slot
// paces the spend, one step per tick of that timer, and the refill timer (SlotTimer::RunPowerResume)
// runs whenever the role is not sprinting. The sprinting states swap the two timers on entry and
// exit and drain on their ticks.
#include "sim/match/TimerName.h"
#include "sim/record/QFSMAnimatorEnum.h"
#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {
struct RoleBase;
}

namespace Sim::Custom::Logic::FSMAnimator {

struct RoleStateContext;

enum class SprintDrain {
  NotDue,   // the drain timer has not ticked this frame
  Drained,  // one step was spent and the timer restarted
  Empty,    // the timer ticked with no power left: nothing was spent, the timer was not restarted
};

// On a tick of the slot's drain timer of family `timer`: Empty when runPower is 0 or less,
// else restarts the timer and lowers runPower by (stepTime / period) x need, clamped to
// 0..runMaxPower.
[[nodiscard]] SprintDrain DrainSprintPower(simfw::Frame& frame, RoleBase& role, SlotTimer timer,
                                           SimFixed stepTime, SimFixed period, SimFixed need) noexcept;

// Stops the slot's timer of family `stop` and starts its timer of family `start`.
void SwapSprintTimers(simfw::Frame& frame, const RoleBase& role, SlotTimer stop, SlotTimer start) noexcept;

// A sprint's guard: accepted with runPower at `minPower` or more, and then the drain timer
// `drainTimer` takes over from the refill.
[[nodiscard]] bool BeginSprint(simfw::Frame& frame, const RoleStateContext& role, SimFixed minPower,
                               SlotTimer drainTimer) noexcept;
// A sprint's exit: the refill takes over from the drain timer, unless the role goes on sprinting in
// `goingOn` (the machine already holds the new state).
void EndSprint(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum goingOn,
               SlotTimer drainTimer) noexcept;

}  // namespace Sim::Custom::Logic::FSMAnimator
