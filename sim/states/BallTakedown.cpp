/*
 * Ends a holder's possession, then reports the win and moves the victim's state machine.
 */
#include "sim/states/BallTakedown.h"

#include "sim/fsm/QFSMAnimatorManager.h"
#include "sim/io/Events.h"

namespace Sim::Custom::Logic::FSMAnimator {

void TakeBallFrom(simfw::Frame& frame, RoleBase& victim, std::int32_t winnerPlayerId,
                  QFSMAnimatorEnum victimState) noexcept {
  victim.BindBall(frame, false);
  victim.PickBall(frame, false);
  // A predicted tick can be simulated again, so raising the event there could count one win twice.
  if (frame.IsVerified()) Raise<EventTacklesSuccess>(frame, winnerPlayerId);
  // Without a state machine the ball is still released and the win still raised.
  if (QFSMAnimatorManager* machine = QFSMAnimatorManager::GetInstance(frame, victim.playerEntityRef)) {
    machine->ChangeState(frame, victimState);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
