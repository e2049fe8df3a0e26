#include "sim/states/QFSMAnimatorStateTripBall.h"

#include "sim/match/GameManager.h"
#include "sim/match/Turning.h"
#include "sim/states/ResumeMovement.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateTripBall::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (role.Valid()) role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedTripBall);
}

bool QFSMAnimatorStateTripBall::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                            QFSMAnimatorEnum /*currentState*/) noexcept {
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateTripBall::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  RoleBase& base = *role.role;
  if (base.CanPickBall(frame, game->football)) {
    base.PickBall(frame, true);
    base.BindBall(frame, true);
    base.ToBindBall(frame);
  }
  // The chase is over: a knock-on again, else the movement the intents ask for (a sprint refused
  // for low power walks, so the role is not left chasing a ball somebody holds).
  if (!game->canPickBall) {
    if (role.intents->tripBall) {
      role.ChangeState(frame, S::TripBallReady);
    } else {
      ResumeMovement(frame, role);
    }
    return;
  }
  const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
  if (ball == nullptr) return;
  const RoleRuntimeData& data = base.roleRuntimeData;
  role.intents->holdBallCurrentSpeed = data.moverSpeedHoldBallRun;
  SimVector3 toBall = (ball->position - role.transform->position).Normalized();
  toBall.y = SimFixed::kZero;
  role.transform->rotation = TurnBlend(role.transform->rotation, toBall, data.rotationSpeedHoldBallRun, frame.DeltaTime());
  if (base.ColliderPenaltyZoneCheck(frame, toBall, data.moverSpeedHoldBallRun)) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  role.RunForward(frame, data.moverSpeedHoldBallRun);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
