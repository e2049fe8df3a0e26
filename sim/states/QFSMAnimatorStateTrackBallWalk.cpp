/*
 * Keeps a role walking after the ball at a fixed cap. Start sets that cap and Update steps under
 * it, turning a little each tick. Update looks at the tackle first, then the steal, the released
 * button and a pick-up, and walks only if it has not returned by then. Exit starts the refill of
 * the chase power.
 */
#include "sim/states/QFSMAnimatorStateTrackBallWalk.h"

#include "sim/match/TimerManager.h"
#include "sim/match/Turning.h"
#include "sim/states/ResumeMovement.h"
#include "sim/states/TrapSteps.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateTrackBallWalk::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (role.Valid()) role.SetMaxSpeed(role.role->roleRuntimeData.moverSpeedWalk);
}

bool QFSMAnimatorStateTrackBallWalk::ChangeState(simfw::Frame& /*frame*/, const RoleStateContext& role,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  // Chase power is not compared here, unlike on entry to TrackBallRun, so a tired role can still
  // walk after the ball.
  return role.Valid() && !role.Holder();
}

void QFSMAnimatorStateTrackBallWalk::Exit(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  TimerManager* timers = TimerManager::GetInstance(frame);
  if (role.Valid() && timers != nullptr) {
    // Started whichever state comes next; the slot index keeps each role's timer apart.
    timers->StartTimer(frame,
                       TimerName::ForSlot(SlotTimer::TrackBallPowerResume, role.role->playerRef.Index()));
  }
}

void QFSMAnimatorStateTrackBallWalk::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const PlayerState& want = *role.intents;
  if (role.StopForTackle(frame)) return;
  // The chase step may follow a steal, but a release of the track button must not replace it.
  const bool stealing = want.grabBall && role.ChangeState(frame, S::GrabBallReady);
  if (!want.trackBall) {
    if (!stealing) ResumeMovement(frame, role);
    return;
  }
  if (const int pick = AutoPickBall(frame, role); pick != 0) {
    // Zeroed before the change, so a speed that the pick-up state sets on entry is not
    // overwritten.
    role.SetMaxSpeed(SimFixed::kZero);
    role.ChangeState(frame, RoleBase::AutoPickBallSelected(pick));
    return;
  }
  role.transform->rotation = TurnBlend(role.transform->rotation, GroundDirectionToBall(frame, role),
                                       role.role->roleRuntimeData.rotationSpeedTrackBallWalk, frame.DeltaTime());
  if (role.mover != nullptr) simfw::CharacterMover::Move(frame, role.entity, role.Forward());
}

}  // namespace Sim::Custom::Logic::FSMAnimator
