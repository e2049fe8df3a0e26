/*
 * Holds steps that several ball-winning states call from their own ticks. They look the ball up
 * through the GameManager on each call and keep no state of their own; what they change lives in
 * the role, its machine and the ball's body.
 */
#include "sim/states/TrapSteps.h"

#include "platform/simfw/physics/SimBody.h"
#include "sim/fsm/QFSMAnimatorState.h"
#include "sim/match/GameManager.h"
#include "sim/states/ResumeMovement.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

SimVector3 GroundDirectionToBall(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const GameManager* game = GameManager::GetInstance(frame);
  const auto* ball = game == nullptr ? nullptr : frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return {};
  // The height difference is dropped before normalising, so an offset of (3, 2, 4) gives (0.6, 0,
  // 0.8).
  return SimVector3::ProjectOnPlane(ball->position - role.transform->position, SimVector3::kUp).Normalized();
}

void StopBall(simfw::Frame& frame, const GameManager& game) noexcept {
  if (auto* body = frame.GetComponent<simfw::SimBody>(game.football)) body->velocity = SimVector3{};
}

void GlueTrappedBall(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  // Only the binding waits for the event window; the move below is requested on every call.
  if (role.Holder() && role.clock->OnAnimationTimeIntervalEvent(frame, 0)) role.role->BindBall(frame, true);
  role.role->MoveBindBall(frame, SimFixed::FromInt(6));
}

bool TurnOrFinishTrap(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  role.role->MoveToBall(frame, role.role->roleRuntimeData.pickBallRotationSpeedRun);
  // The turn above comes first, so the clip's last tick still rotates the role.
  if (!role.clock->OnAnimationEndEvent(frame)) return true;
  role.role->ToBindBall(frame);
  if (role.intents->trackBall && !role.Holder()) {
    if (role.ChangeState(frame, S::TrackBallRun)) role.ChangeState(frame, S::TrackBallWalk);
  } else {
    ResumeMovement(frame, role);
  }
  return false;
}

}  // namespace Sim::Custom::Logic::FSMAnimator
