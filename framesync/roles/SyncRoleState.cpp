/*
 * Switches the animator bool that belongs to a state, going through machine, controller and
 * animator and stopping at the first null.
 */
#include "framesync/roles/SyncRoleState.h"

#include "framesync/roles/CtrlBase.h"

namespace FrameSync {

void SyncRoleState::SwitchAnimator(bool on) const {
  const CtrlBase* ctrl = CurrRoleFSMMgr != nullptr ? CurrRoleFSMMgr->CurrRoleCtrl() : nullptr;
  if (engine::Animator* anim = ctrl != nullptr ? ctrl->m_anim.Get() : nullptr)
    anim->SetBool(RoleStateName(animatorState_), on);
}

}  // namespace FrameSync
