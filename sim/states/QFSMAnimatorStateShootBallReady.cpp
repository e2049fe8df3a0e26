/*
 * Lines the holder up for a shot, turning a little each tick until the angle is small enough.
 */
#include "sim/states/QFSMAnimatorStateShootBallReady.h"

#include "sim/states/KickTick.h"
#include "sim/states/RoleStateContext.h"

namespace Sim::Custom::Logic::FSMAnimator {

bool QFSMAnimatorStateShootBallReady::ChangeState(simfw::Frame& frame, const RoleStateContext& role,
                                                  QFSMAnimatorEnum /*currentState*/) noexcept {
  return HolderOnly(frame, role);
}

void QFSMAnimatorStateShootBallReady::Update(simfw::Frame& frame, const RoleStateContext& role) noexcept {
  if (!role.Valid()) return;
  const SimVector3 shootDir = role.intents->shootDir;
  const RoleRuntimeData& data = role.role->roleRuntimeData;
  role.role->MoveToShootDir(frame, shootDir, data.rotationSpeedShootBall);
  // Measured after this tick's turn, bound included: with shootBallAngle 10, an angle of 10 starts
  // the shot and 12 does not. ShootBallForward has a holder guard too, so a role that lost the
  // ball is refused.
  if (SimVector3::Angle(role.Forward(), shootDir) <= data.shootBallAngle) {
    role.ChangeState(frame, QFSMAnimatorEnum::ShootBallForward);
  } else if (role.Holder()) {
    role.role->ToBindBall(frame);
  }
}

}  // namespace Sim::Custom::Logic::FSMAnimator
