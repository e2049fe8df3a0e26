#include "framesync/states/shoot/SyncRoleStateNoRunShoot.h"

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"

namespace FrameSync {

void SyncRoleStateNoRunShoot::OnExit() {
  SwitchAnimator(false);
  if (Lead() != nullptr)
    if (MatchHub* hub = MatchHub::Instance()) hub->SetJoystickEnable(true);
  if (engine::Animator* anim = Ctrl() != nullptr ? Ctrl()->m_anim.Get() : nullptr) anim->SetSpeed(1.0f);
}

void SyncRoleStateNoRunSlowShoot::OnEnter() {
  SwitchAnimator(true);
  lc = Lead();
}

}  // namespace FrameSync
