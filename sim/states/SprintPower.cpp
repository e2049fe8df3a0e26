/*
 * Paces what a sprint costs with two timers per player slot: a drain timer chosen by the caller
 * and the RunPowerResume refill timer. BeginSprint checks the power and hands the slot from refill
 * to drain, DrainSprintPower spends a step on a drain tick, and EndSprint hands the slot back.
 */
#include "sim/states/SprintPower.h"

#include "sim/match/RoleBase.h"
#include "sim/match/TimerManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

SprintDrain DrainSprintPower(simfw::Frame& frame, RoleBase& role, SlotTimer timer, SimFixed stepTime,
                             SimFixed period, SimFixed need) noexcept {
  TimerManager* timers = TimerManager::GetInstance(frame);
  const TimerName name = TimerName::ForSlot(timer, role.playerRef.Index());
  // The tick test precedes the power test, so Empty is reported only on a tick, not as soon as the
  // power runs out.
  if (timers == nullptr || !timers->IsTick(frame, name)) return SprintDrain::NotDue;
  if (role.roleRuntimeData.runPower <= SimFixed::kZero) return SprintDrain::Empty;
  timers->RestartTimer(frame, name);
  // With stepTime 0.1, period 1 and need 5 a tick costs 0.5; from 0.3 the request is -0.2, clamped
  // to 0, and the next tick returns Empty.
  role._runPower(role.roleRuntimeData.runPower - stepTime / period * need);
  return SprintDrain::Drained;
}

void SwapSprintTimers(simfw::Frame& frame, const RoleBase& role, SlotTimer stop, SlotTimer start) noexcept {
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (timers == nullptr) return;
  const int slot = role.playerRef.Index();
  timers->StopTimer(frame, TimerName::ForSlot(stop, slot));
  timers->StartTimer(frame, TimerName::ForSlot(start, slot));
}

bool BeginSprint(simfw::Frame& frame, const RoleStateContext& role, SimFixed minPower,
                 SlotTimer drainTimer) noexcept {
  if (role.role->roleRuntimeData.runPower < minPower) return false;
  SwapSprintTimers(frame, *role.role, SlotTimer::RunPowerResume, drainTimer);
  return true;
}

void EndSprint(simfw::Frame& frame, const RoleStateContext& role, QFSMAnimatorEnum goingOn,
               SlotTimer drainTimer) noexcept {
  if (role.machine->currentState != goingOn)
    SwapSprintTimers(frame, *role.role, drainTimer, SlotTimer::RunPowerResume);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
