#include "sim/states/QFSMAnimatorStateOneTripBall.h"

#include "sim/match/GameManager.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateOneTripBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  RoleBase& base = *role.role;
  if (role.Holder()) base.MoveToBall(frame, base.roleRuntimeData.rotationSpeedOneTripBall);
  if (role.ChangeAtClipEnd(frame, S::Idle)) return;
  // The trigger is asked only while the ball is in reach, so a trigger time passed out of reach
  // fires once the ball comes into reach.
  if (!base.OneTripBallCheck(frame) || !role.clock->OnAnimationTimeTriggerEvent(frame, 0)) return;
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return;
  SimVector3 toBall = ball->position - role.transform->position;
  toBall.y = SimFixed::kZero;
  base.ShootBall(frame, toBall.Normalized(), base.roleRuntimeData.tripBallV);
  role.ChangeState(frame, S::TripBall);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
