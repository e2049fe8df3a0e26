#include "sim/states/QFSMAnimatorStateWalk.h"

#include "sim/states/AutoPickUp.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

namespace {

// One walking step at the mover's current MaxSpeed (TrackBallRun's when the chase has just begun).
// A centred stick (only with the sprint refused) walks along the forward.
void WalkStep(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  SimVector3 direction = role.intents->moveDir;
  if (direction == SimVector3::kZero) {
    direction = role.Forward();
  } else {
    role.transform->rotation = SimQuaternion::LookRotation(direction);
  }
  if (role.mover == nullptr) return;
  // The stick's deflection scales the speed: the direction is not normalised.
  role.mover->velocity = direction * role.mover->maxSpeed;
  simfw::CharacterMover::Move(frame, role.entity, direction);
}

}  // namespace

void QFSMAnimatorStateWalk::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedWalk);
}

void QFSMAnimatorStateWalk::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  if (want.run && role.ChangeState(frame, S::Run)) return;
  if (role.StopForTackle(frame)) return;
  if (role.StartFirstWanted(frame, {{want.controlBall, S::ControlBall},
                                    {want.grabBall, S::GrabBallReady},
                                    {want.onePassBall, S::OnePassBallReady},
                                    {want.oneTripBall, S::OneTripBallReady}})) {
    return;
  }
  if (!role.Moving()) {
    role.ChangeState(frame, S::Idle);
    return;
  }
  if (want.moveDir != SimVector3::kZero && role.Holder()) {
    role.SetMaxSpeed(SimFixed::kZero);
    role.ChangeState(frame, S::HoldBallWalk);
    return;
  }
  if (PickUpOnTheMove(frame, role, false)) return;
  role.CallOrChaseBall(frame);
  WalkStep(frame, role);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
