/*
 * Performs a standing steal. The guard spends the attempt, Start picks the pace from the state
 * just left, and Update looks for a holder while the clip's window is open. A hit stuns the
 * victim, sends the ball off and asks for GrabBall.
 */
#include "sim/states/QFSMAnimatorStateGrabBallReady.h"

#include "platform/simfw/physics/SimBody.h"
#include "sim/io/Events.h"
#include "sim/match/TimerManager.h"
#include "sim/states/BallTakedown.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

namespace {

// The poked ball leaves at one and a half knock-on speeds.
constexpr SimFixed kPokeScale{98304};

}  // namespace

void QFSMAnimatorStateGrabBallReady::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  // The steal keeps the pace of the movement it started from.
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  // The machine stores the old state in afterState before it calls Start, so this is the movement
  // the steal came from. States not listed keep the maximum speed already set.
  switch (role.machine->afterState) {
    case S::Idle:
      role.SetMaxSpeed(SimFixed::kZero);
      break;
    case S::Walk:
    case S::TrackBallWalk:
      role.SetMaxSpeed(data.moverSpeedWalk);
      break;
    case S::Run:
    case S::TrackBallRun:
      role.SetMaxSpeed(data.moverSpeedRun);
      break;
    default:
      break;
  }
}

bool QFSMAnimatorStateGrabBallReady::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  if (!role.Valid()) return false;
  RoleBase& base = *role.role;
  if (role.Holder() || !base.roleRuntimeData.grabBallEnabled) return false;
  // The guard has effects from here on, so a new refusal belongs above this line; otherwise a
  // refused steal would still use up the cooldown.
  base._grabBallEnabled(false);
  if (TimerManager* timers = TimerManager::GetInstance(frame)) {
    timers->StartTimer(frame, TimerName::ForSlot(SlotTimer::GrabBallCD, base.playerRef.Index()));
  }
  // Only a verified frame counts the attempt; other frames start the cooldown without raising the
  // event.
  if (frame.IsVerified()) Raise<EventTacklesCount>(frame, base.playerId);
  return true;
}

void QFSMAnimatorStateGrabBallReady::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid() || role.ChangeAtClipEnd(frame, S::Idle)) return;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  if (role.clock->OnAnimationTimeIntervalEvent(frame, 0)) {
    RoleBase* victim = ReachedHolder(frame, [&](EntityHandle entity) {
      return base.GrabBallCheck(frame, entity, data.grabBallSuccessDis, data.grabBallSuccessAngleArea);
    });
    if (victim != nullptr) {
      // Written before TakeBallFrom, because the victim's BeGrabBall state reads this time to know
      // how long to stand.
      victim->roleRuntimeData.beGrabBallTime = data.grabBallTime;
      TakeBallFrom(frame, *victim, base.playerId, S::BeGrabBall);
      const GameManager* game = GameManager::GetInstance(frame);
      const auto* ball = frame.GetComponent<simfw::SimTransform>(game->football);
      if (auto* body = frame.GetComponent<simfw::SimBody>(game->football);
          body != nullptr && ball != nullptr) {
        // The ball flies along the line from the role to the ball, not along the role's forward.
        // With tripBallV 8 the speed is 8 * 1.5 = 12.
        body->velocity =
            (ball->position - role.transform->position).Normalized() * data.tripBallV * kPokeScale;
      }
      role.ChangeState(frame, S::GrabBall);
    }
  }
  // Runs inside and outside the window, and also on the tick of a successful steal, as the change
  // to GrabBall does not return.
  role.StepForward(frame);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
