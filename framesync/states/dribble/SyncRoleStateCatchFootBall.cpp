/*
 * Locks the joystick while a catch plays and turns the stick's direction into the next request
 * when the catch is stopped. OnStay does nothing, so the move on depends on a caller of
 * StopCatchFootBall, which also records its choice in the toStop, toRun or toWalk flag and the
 * matching angle.
 */
#include "framesync/states/dribble/SyncRoleStateCatchFootBall.h"

#include "framesync/states/SyncRoleStateMaker.h"
#include "platform/engine/Quaternion.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateCatchFootBallRun>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateCatchFootBallWalk>(SyncRoleFSMMgr*);

void SyncRoleStateCatchFootBallBase::OnEnter() {
  SetBool(roleState, true);
  lc = FindLeadCtrl();
  // Without a LeadCtrl the flags keep their earlier values and the joystick is left alone.
  if (lc.Get() == nullptr) return;
  SetJoystickEnable(false);
  toWalk = false;
  toRun = false;
  toStop = false;
  ClearOwnFlags();
}

void SyncRoleStateCatchFootBallBase::OnExit() {
  SetBool(roleState, false);
  if (lc.Get() != nullptr) SetJoystickEnable(true);
}

void SyncRoleStateCatchFootBallBase::StopCatchFootBall() {
  SetJoystickEnable(true);
  const engine::Vector3 dir = JoyDir();
  // A zero vector has no direction to normalize or look along, so it is answered before the
  // rotation is built.
  if (dir == engine::Vector3{}) {
    toStop = true;
    Request({104});
    return;
  }
  const engine::Vector3 e = engine::Quaternion::LookRotation(dir.Normalized()).EulerAngles();
  const MatchHub* hub = Hub();
  const bool speedTest = hub != nullptr && hub->IsInSpeedTest();
  (speedTest ? toRunAngle : toWalkAngle) = e;
  (speedTest ? toRun : toWalk) = true;
  Request({speedTest ? 106 : 105, e.x, e.y, e.z});
}

}  // namespace FrameSync
