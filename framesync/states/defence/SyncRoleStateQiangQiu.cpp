/*
 * Handles three phases of a challenge for the ball: turning to face a direction, the timed action
 * itself, and a phase with the joystick off. The turn changes state directly once aligned, while
 * the action sends requests until its end frame and then moves on through the inherited choice.
 * Remote heroes get at most the animator changes.
 */
#include "framesync/states/defence/SyncRoleStateQiangQiu.h"

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/states/SyncRoleStateMaker.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateQiangQiu>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateQiangQiu2>(SyncRoleFSMMgr*);

void SyncRoleStateQiangQiu::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (!lc) return;
  ResetMoveOn();
  move = JoyDir() != engine::Vector3{};
  if (move) {
    const MatchHub* hub = MatchHub::Instance();
    // Set only while moving, and OnStay sends run only together with move, so a value from an
    // earlier entry is not sent.
    run = hub != nullptr && hub->IsInSpeedTest();
  }
  endActionNetFrame = StartFrame(RoleState::QiangQiu) + GetEndAnimationNetFrameNumber("QiangQiu");
}

void SyncRoleStateQiangQiu::OnStay() {
  if (!lc || RepeatMoveOn()) return;
  if (GetCurNetFrame() < endActionNetFrame) {
    if (move) {
      Request({132, move, run});
    } else {
      Request({132, move});
    }
    return;
  }
  const MatchHub* hub = MatchHub::Instance();
  // IsDaiQiu forces the stop even with the joystick held; otherwise the joystick decides.
  ChooseMoveOn(hub != nullptr && hub->IsDaiQiu());
}

void SyncRoleStateQiangQiu2::OnEnter() {
  lc = FindLeadCtrl();
  if (!lc) return;
  footballBeOtherRolePick = false;
  changeAnima = false;
  SetJoystickEnable(false);
  getFootBallNetFrame = StartFrame(RoleState::QiangQiu2) + kPickUpNetFrames;
}

void SyncRoleStateQiangQiu2::OnExit() {
  SwitchAnimator(false);
  // The test keeps a remote hero's exit from switching the local player's joystick on.
  if (FindLeadCtrl() != nullptr) SetJoystickEnable(true);
}

void SyncRoleStateQiangQiuReady::OnStay() {
  if (!Drives()) return;
  engine::Transform* self = Ctrl()->GetGameObject()->GetTransform();
  const engine::Quaternion toward = engine::Quaternion::LookRotation(forwardDir.Normalized());
  // The weight is the step's time multiplied by a rate: 0.02 s at a rate of 10 covers about a
  // fifth of the remaining turn. The turn slows as it nears the target, so the test below accepts
  // a small angle instead of equality.
  self->SetRotation(engine::Quaternion::Lerp(self->Rotation(), toward,
                                             engine::Time::DeltaTime() * ConfigRoleAttr("DaiQiuRotate")));
  if (engine::Vector3::Angle(self->Forward(), forwardDir) <= kAlignedDegrees)
    CurrRoleFSMMgr->ChangeState(RoleState::QiangQiu);
}

}  // namespace FrameSync
