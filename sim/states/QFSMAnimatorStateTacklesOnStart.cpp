/*
 * Opens a slide tackle: the guard charges its power cost, entry sets the direction, and the tick
 * waits for the clip end.
 */
#include "sim/states/QFSMAnimatorStateTacklesOnStart.h"

#include "sim/match/TimerManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateTacklesOnStart::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const SimVector3 shootDir = role.intents->shootDir;
  // A zero direction defines no rotation, so the role then keeps its facing.
  if (shootDir != SimVector3::kZero) role.transform->rotation = SimQuaternion::LookRotation(shootDir);
}

bool QFSMAnimatorStateTacklesOnStart::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                  QFSMAnimatorEnum /*currentState*/) noexcept {
  if (!role.Valid()) return false;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  // Having exactly the cost is enough: with 50 power and a cost of 30 the guard accepts and leaves
  // 20, and the next try at 20 is refused.
  if (role.Holder() || data.tacklesPower < data.tacklesNeedPower) return false;
  // Without a TimerManager only the restart is skipped; the power is still taken.
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->RestartTimer(frame, TimerName::ForSlot(SlotTimer::TacklesPower, base.playerRef.Index()));
  }
  base._tacklesPower(data.tacklesPower - data.tacklesNeedPower);
  return true;
}

void QFSMAnimatorStateTacklesOnStart::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (role.Valid()) role.ChangeAtClipEnd(frame, S::TacklesOnStay);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
