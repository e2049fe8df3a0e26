/*
 * Traps a ball in three stages: the guard tests reach and angle, Start claims a loose ball, and
 * Update turns the role, serves a shot or knock-on and glues the ball.
 */
#include "sim/states/QFSMAnimatorStateControlBall.h"

#include "sim/match/GameManager.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateControlBall::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  // Owned now, glued only in the clip's window; a ball somebody else owns is left alone.
  if (!role.Holder() && game->footballRight == -1) {
    // Picking comes before stopping, and both before the shot check below, which binds the ball.
    role.role->PickBall(frame, true);
    StopBall(frame, *game);
  }
  if (role.intents->shootBall) {
    role.role->BindBall(frame, true);
    role.ChangeState(frame, S::ShootBallReady);
  }
}

bool QFSMAnimatorStateControlBall::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                               QFSMAnimatorEnum /*currentState*/) noexcept {
  if (!role.Valid() || role.Holder()) return false;
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  return role.role->PickBallCheck(frame, role.Forward(), data.controlBallGroundDis, data.contralBallSuccessAngleArea);
}

void QFSMAnimatorStateControlBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  if (!TurnOrFinishTrap(frame, role)) return;
  if (role.intents->shootBall) {
    role.role->BindBall(frame, true);
    // The first change runs HoldBallWalk's entry and leaves it as afterState for the shot; should
    // ShootBallReady refuse, the role dribbles on.
    role.ChangeState(frame, S::HoldBallWalk);
    role.ChangeState(frame, S::ShootBallReady);
    return;
  }
  if (role.intents->tripBall) role.ChangeState(frame, S::TripBallReady);
  // Also reached on the tick a knock-on was requested, since that branch does not return.
  GlueTrappedBall(frame, role);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
