/*
 * Runs the trap's exchange with the room. OnEnter takes the joystick from the local hero, OnStay
 * picks at most one request per step, and OnExit gives the joystick back. The base only compares
 * the end frame with the current net frame; setting it is left to the subclasses. Once that frame
 * has passed toStop latches, and later steps skip the ball check.
 */
#include "framesync/states/trap/SyncRoleStateTingQiuStandBase.h"

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuRun>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByForward>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByForwardLeft>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByForwardRight>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateTingQiuStandByBack3>(
    SyncRoleFSMMgr*);

void SyncRoleStateTingQiuStandBase::OnEnter() {
  SetBool(currentRoleState, true);
  lc = FindLeadCtrl();
  if (lc.Get() == nullptr) return;
  toStop = false;
  SetJoystickEnable(false);
}

void SyncRoleStateTingQiuStandBase::OnStay() {
  const CtrlBase* ctrl = lc.Get() != nullptr ? Ctrl() : nullptr;
  if (ctrl == nullptr) return;
  const int now = GetCurNetFrame();
  if (toStop) {
    Request({104});
  } else if (!ctrl->bindFootBall) {
    // While the ball is not bound the end frame is not looked at, so the first 104 waits for the
    // ball even when the clip is over.
    Request({302, true});
  } else if (endActionNetFrame < now) {
    toStop = true;
    Request({104});
  }
}

void SyncRoleStateTingQiuStandBase::OnExit() {
  SetBool(currentRoleState, false);
  if (lc.Get() != nullptr) SetJoystickEnable(true);
}

void SyncRoleStateTingQiuRun::OnEnter() {
  SyncRoleStateTingQiuStandBase::OnEnter();
  if (lc.Get() == nullptr) return;
  pickFootBallTime = GameTime();
  // The end test is strict: from frame 200 with a clip of 30 frames the end is 230, and the first
  // 104 can go out at 231.
  endActionNetFrame = GetCurNetFrame() + GetEndAnimationNetFrameNumber("TingQiuRun");
}

void SyncRoleStateTingQiuStandByBack3::OnEnter() {
  held.pickFootBallTime = GameTime();
  held.endActionNetFrame = held.GetCurNetFrame() + held.GetEndAnimationNetFrameNumber("TingQiuStandByBack3");
  held.OnEnter();
}

}  // namespace FrameSync
