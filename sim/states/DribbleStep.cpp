/*
 * Runs one tick of a dribble: the held ball is drawn to the foot, the role turned to the stick,
 * then velocity and mover follow.
 */
#include "sim/states/DribbleStep.h"

#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

void DribbleStep(simfw::Frame& frame, const RoleStateContext& role, SimFixed speed,
                 DribbleDirection direction) noexcept {
  if (role.Holder()) role.role->MoveBindBall(frame, speed * 8);
  role.intents->holdBallCurrentSpeed = speed;
  const SimVector3 stick = role.intents->moveDir;
  SimVector3 along = role.Forward();
  if (stick != SimVector3::kZero) {
    role.transform->rotation = SimQuaternion::LookRotation(stick);
    // Forward() is read again because the rotation has just changed; the earlier value is the old
    // facing.
    along = direction == DribbleDirection::Stick ? stick : role.Forward();
  }
  if (role.mover == nullptr) return;
  if (!role.role->HasEnemyGainOn(frame)) role.mover->velocity = along * speed;
  simfw::CharacterMover::Move(frame, role.entity, along);
}

}  // namespace Sim::Custom::Logic::FSMAnimator
