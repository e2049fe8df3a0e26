/*
 * Tries to take a loose ball once, on entry, then lets TurnOrFinishTrap run the trap each tick
 * until a kick or knock-on intent cuts it short.
 */
#include "sim/states/QFSMAnimatorStateMinControlBall.h"

#include "sim/match/GameManager.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateMinControlBall::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  // Any value of footballRight but -1 ends the entry here; the state is entered all the same and
  // keeps ticking.
  if (!role.Valid() || game == nullptr || role.Holder() || game->footballRight != -1) return;
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  if (role.role->PickBallCheck(frame, role.intents->moveDir, data.contralBallSuccessDis,
                               data.contralBallSuccessAngleArea)) {
    role.role->PickBall(frame, true);
    StopBall(frame, *game);
  }
}

bool QFSMAnimatorStateMinControlBall::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                                  QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateMinControlBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  if (!TurnOrFinishTrap(frame, role)) return;
  if (role.intents->shootBall) {
    // With shootBall set, tripBall is not looked at, even if this check fails. Only a successful
    // change returns early; otherwise GlueTrappedBall still runs.
    if (role.role->OnePassBallCheck(frame) && role.ChangeState(frame, S::OnePassBallReady)) return;
  } else if (role.intents->tripBall) {
    role.ChangeState(frame, S::TripBallReady);
  }
  GlueTrappedBall(frame, role);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
