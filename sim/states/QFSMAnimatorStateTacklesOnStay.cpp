/*
 * Carries a slide tackle from its first tick to its exit. Start sets the mover's speed and
 * direction once; each Update then tests the elapsed time, a ball holder in reach and a loose
 * ball, and last steps the mover. The angle tests in Update share one forward and one ball
 * direction, sampled before the ball can change hands.
 */
#include "sim/states/QFSMAnimatorStateTacklesOnStay.h"

#include "platform/simfw/physics/SimBody.h"
#include "sim/io/Events.h"
#include "sim/io/Signals.h"
#include "sim/states/BallTakedown.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

using S = QFSMAnimatorEnum;

void QFSMAnimatorStateTacklesOnStay::Start(simfw::Frame& /*frame*/, const RoleStateContext& role) noexcept {
  // StepForward in Update moves under the MaxSpeed set here and does not set it again.
  if (role.Valid()) role.SetMotion(role.role->roleRuntimeData.tacklesSpeed, role.Forward());
}

bool QFSMAnimatorStateTacklesOnStay::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                 QFSMAnimatorEnum /*currentState*/) noexcept {
  // Predicted ticks can be simulated again, so only a verified one raises the count.
  if (role.Valid() && frame.IsVerified()) Raise<EventTacklesCount>(frame, role.role->playerId);
  return true;
}

void QFSMAnimatorStateTacklesOnStay::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  RoleBase& base = *role.role;
  const RoleRuntimeData& data = base.roleRuntimeData;
  // The slide lasts as long as covering its length takes (loaded role data has no zero speed).
  if (role.Elapsed(frame) >= data.tacklesDis / data.tacklesSpeed) {
    role.SetMotion(SimFixed::kZero, SimVector3::kZero);
    role.ChangeState(frame, S::TacklesOnExit);
    return;
  }
  GameManager* game = GameManager::GetInstance(frame);
  const auto* ball = game == nullptr ? nullptr : frame.GetComponent<simfw::SimTransform>(game->football);
  auto* ballBody = game == nullptr ? nullptr : frame.GetComponent<simfw::SimBody>(game->football);
  // With no ball to win the slide still has to cover its length, so the role keeps stepping.
  if (ball == nullptr || ballBody == nullptr) {
    role.StepForward(frame);
    return;
  }
  const SimVector3 forward = role.Forward();
  const SimVector3 position = role.transform->position;
  const SimVector3 toBall = (ball->position - position).Normalized();
  bool knockedOn = false;
  RoleBase* victim = ReachedHolder(frame, [&](EntityHandle entity) {
    return base.TracklesBallCheck(frame, entity, data.tacklesSuccessDis, data.tacklesSuccessAngleArea);
  });
  if (victim != nullptr) {
    // Set before TakeBallFrom asks for the victim's fall, so the fall time is already there when
    // that state is entered.
    victim->roleRuntimeData.beTacklesBallTime = data.tacklesFallTime;
    TakeBallFrom(frame, *victim, base.playerId, S::BeTacklesOnStart);
    // With a limit of 30 degrees, a ball 40 degrees off the slide is knocked on, while one at 20
    // or exactly 30 is taken.
    if (SimVector3::Angle(forward, toBall) > data.tacklesGetBallAngleArea) {
      ballBody->velocity = forward * data.tacklesFlyBallV;
      knockedOn = true;
    } else {
      base.PickBall(frame, true);
      base.BindBall(frame, true);
      role.ChangeState(frame, S::Idle);
    }
  }
  // A loose ball in reach is poked along the role-to-ball line, but not the one just knocked off
  // the victim: that one keeps flying along the slide.
  if (!knockedOn && game->canPickBall &&
      !SimVector3::DistanceExceeds(ball->position, position, data.tacklesSuccessDis) &&
      SimVector3::Angle(forward, toBall) <= data.tacklesSuccessAngleArea &&
      SimFixed::Abs(ball->position.y - position.y) <= data.autoControlBallGroundMaxH) {
    ballBody->velocity = toBall * data.tacklesFlyBallV;
    frame.Signal(&ISignalTacklesInBall::TacklesInBall);
  }
  role.StepForward(frame);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
