/*
 * Emits the factories of the two standing shots and gives them their few entry and exit steps.
 */
#include "framesync/states/shoot/SyncRoleStateNoRunShoot.h"

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateNoRunShoot>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateNoRunSlowShoot>(
    SyncRoleFSMMgr*);

void SyncRoleStateNoRunShoot::OnExit() {
  SwitchAnimator(false);
  // Only the joystick depends on a lead controller; the bool and the animator speed are reset for
  // other heroes too.
  if (FindLeadCtrl() != nullptr)
    if (MatchHub* hub = MatchHub::Instance()) hub->SetJoystickEnable(true);
  if (engine::Animator* anim = Ctrl() != nullptr ? Ctrl()->m_anim.Get() : nullptr) anim->SetSpeed(1.0f);
}

void SyncRoleStateNoRunSlowShoot::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
}

}  // namespace FrameSync
