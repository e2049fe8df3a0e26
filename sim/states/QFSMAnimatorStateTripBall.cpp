#include "sim/states/QFSMAnimatorStateTripBall.h"

#include "sim/GameManager.h"
#include "sim/Turning.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

namespace {

// The chase is over: back to the movement the intents ask for. A sprint refused for low power
// walks instead, so the role is not left chasing a ball somebody holds.
void LeaveChase(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  const PlayerState& want = *role.intents;
  QFSMAnimatorManager& machine = *role.machine;
  const bool holder = role.Holder();
  const S walk = holder ? S::HoldBallWalk : S::Walk;
  if (want.tripBall) {
    machine.ChangeState(frame, S::TripBallReady);
  } else if (want.run) {
    if (!machine.ChangeState(frame, holder ? S::HoldBallRunReady : S::Run)) machine.ChangeState(frame, walk);
  } else if (want.moveDir == SimVector3::kZero) {
    machine.ChangeState(frame, S::Idle);
  } else {
    machine.ChangeState(frame, walk);
  }
}

}  // namespace

void QFSMAnimatorStateTripBall::Start(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (role.Valid()) role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedTripBall);
}

bool QFSMAnimatorStateTripBall::ChangeState(simfw::Frame& frame, const PlayerFSMRef& ref,
                                            QFSMAnimatorEnum /*currentState*/) noexcept {
  const RoleStateContext role(frame, ref);
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateTripBall::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  GameManager* game = GameManager::GetInstance(frame);
  if (!role.Valid() || game == nullptr) return;
  RoleBase& base = *role.role;
  if (base.CanPickBall(frame, game->football)) {
    base.PickBall(frame, true);
    base.BindBall(frame, true);
    base.ToBindBall(frame);
  }
  if (!game->canPickBall) {
    LeaveChase(frame, role);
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
    role.machine->ChangeState(frame, S::Idle);
    return;
  }
  if (role.mover == nullptr) return;
  const SimVector3 forward = role.Forward();
  role.mover->velocity = forward * data.moverSpeedHoldBallRun;
  simfw::CharacterMover::Move(frame, role.entity, forward);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
