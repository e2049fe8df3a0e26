/*
 * Stands the role still and decides each tick what it does next. Wanted actions come first, then
 * movement, then the automatic pick-up, and only a role with none of these tends its ball or turns
 * to the loose one.
 */
#include "sim/states/QFSMAnimatorStateIdle.h"

#include "sim/io/Events.h"
#include "sim/states/ResumeMovement.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateIdle::Start(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  role.SetMaxSpeed(SimFixed::kZero);
  // Only the holder may switch the ball's animation; otherwise any role that stops would change
  // it.
  if (role.Holder()) Raise<EventFSMBallAnimator>(frame, static_cast<std::int32_t>(S::Idle));
}

void QFSMAnimatorStateIdle::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  // The order is the priority: with tackles and shootBall both wanted, TacklesOnStart is tried
  // before ShootBallReady.
  if (role.StartFirstWanted(frame, {{want.tackles, S::TacklesOnStart},
                                    {want.saveBall, S::SaveBall},
                                    {want.controlBall, S::ControlBall},
                                    {want.onePassBall, S::OnePassBallReady},
                                    {want.oneTripBall, S::OneTripBallReady},
                                    {want.tripBall, S::TripBallReady},
                                    {want.grabBall, S::GrabBallReady},
                                    {want.shootBall, S::ShootBallReady}})) {
    return;
  }
  if (role.Moving()) {
    // A sprint refused for low power walks instead, so the stick is never ignored.
    ResumeMovement(frame, role);
    return;
  }
  // Zero means no pick-up was chosen; another value selects the state to enter.
  if (const int pick = AutoPickBall(frame, role); pick != 0) {
    role.ChangeState(frame, RoleBase::AutoPickBallSelected(pick));
    return;
  }
  if (role.Holder()) {
    // A fixed 6 draws the ball in, as there is no dribble speed to derive it from while standing.
    role.role->MoveBindBall(frame, SimFixed::FromInt(6));
  } else {
    role.CallOrChaseBall(frame);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
