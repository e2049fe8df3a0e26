/*
 * Picks the next state for a role that is let go, and tests whether it may take a loose ball by
 * itself. Both functions use the role's records unchecked, so callers test Valid() first.
 */
#include "sim/states/ResumeMovement.h"

#include "sim/match/GameManager.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void ResumeMovement(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Moving()) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  const bool holder = role.Holder();
  // A refused sprint falls through: a running role without the ball ends in Walk.
  if (role.intents->run && role.ChangeState(frame, holder ? S::HoldBallRunReady : S::Run)) return;
  role.ChangeState(frame, holder ? S::HoldBallWalk : S::Walk);
}

int AutoPickBall(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  if (game == nullptr || !role.role->roleCanPickBall || !game->canPickBall) return 0;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return 0;
  return role.role->CanAutoPickBall(*ball, *role.transform, role.machine->currentState);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
