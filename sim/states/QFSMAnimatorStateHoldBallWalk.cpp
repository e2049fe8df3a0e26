#include "sim/states/QFSMAnimatorStateHoldBallWalk.h"

#include "sim/Events.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

namespace {

// One dribble step at speed s: the ball drawn to the foot, the role facing the stick at once and
// walking along its forward (an opponent close by leaves the velocity as it was).
void DribbleStep(simfw::Frame& frame, const RoleStateContext& role, SimFixed speed) noexcept {
  if (role.Holder()) role.role->MoveBindBall(frame, speed * 8);
  role.intents->holdBallCurrentSpeed = speed;
  if (role.intents->moveDir != SimVector3::kZero) {
    role.transform->rotation = SimQuaternion::LookRotation(role.intents->moveDir);
  }
  const SimVector3 direction = role.Forward();
  if (role.mover == nullptr) return;
  if (!role.role->HasEnemyGainOn(frame)) role.mover->velocity = direction * speed;
  simfw::CharacterMover::Move(frame, role.entity, direction);
}

}  // namespace

void QFSMAnimatorStateHoldBallWalk::Start(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (!role.Valid()) return;
  Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(S::HoldBallWalk));
  role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedHoldBallWalk);
}

void QFSMAnimatorStateHoldBallWalk::Update(simfw::Frame& frame, const PlayerFSMRef& ref) noexcept {
  const RoleStateContext role(frame, ref);
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  QFSMAnimatorManager& machine = *role.machine;
  const SimFixed speed = role.role->roleRuntimeData.moverSpeedHoldBallWalk;
  if (want.shootBall) {
    role.SetMaxSpeed(SimFixed::kZero);
    if (!machine.ChangeState(frame, S::OnePassBallReady)) machine.ChangeState(frame, S::ShootBallReady);
  } else if (want.tripBall) {
    machine.ChangeState(frame, S::TripBallReady);
  } else if (want.saveBall) {
    machine.ChangeState(frame, S::SaveBall);
    return;
  } else if (want.moveDir == SimVector3::kZero && !want.run) {
    machine.ChangeState(frame, S::Idle);
    return;
  } else if (want.run && machine.ChangeState(frame, S::HoldBallRunReady)) {
    return;
  }
  DribbleStep(frame, role, speed);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
