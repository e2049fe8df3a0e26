/*
 * Runs the closing clip of a shot through one shared entry and step, with Prepare and Carry as the
 * parts each shot fills in. The step watches the animator and returns to play once the shot's own
 * clip passes its threshold.
 */
#include "framesync/states/shoot/SyncRoleStateShootRelease.h"

#include "framesync/FrameSyncBall.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/roles/LeadCtrl.h"
#include "platform/engine/Time.h"

namespace FrameSync {

void SyncRoleStateShootRelease::OnEnter() {
  SwitchAnimator(true);
  FirstRun = false;
  Prepare();
}

void SyncRoleStateShootRelease::OnStay() {
  if (!Drives() || FirstRun) return;
  Carry();
  // The name test keeps another clip that is already past the threshold from ending the shot. At
  // exactly 0.9 SlowShoot ends, while the strict NoRunSlowShoot2 waits for more.
  const engine::AnimatorStateInfo& info = ReadAnimatorState();
  const bool reached = release_.strictly ? info.normalizedTime > release_.threshold
                                         : info.normalizedTime >= release_.threshold;
  if (!info.IsName(RoleStateName(release_.state)) || !reached) return;
  FirstRun = true;
  ReturnToPlay();
}

void SyncRoleStateShoot::Carry() {
  CtrlBase* ctrl = Ctrl();
  // Scaled by the fixed step, so speed 4 over 0.02 s moves the hero 0.08 units.
  ctrl->m_char->Move(ctrl->GetGameObject()->GetTransform()->Forward() * engine::Time::FixedDeltaTime() * m_Speed);
}

// Only the local hero prepares the ball; a remote hero's shot never touches it.
void SyncRoleStateSlowShoot::Prepare() {
  if (FrameSyncBall* ball = FindLeadCtrl() != nullptr ? Ball() : nullptr) ball->SetProcress(0.5f);
}

void SyncRoleStateNoRunSlowShoot2::Prepare() {
  if (FrameSyncBall* ball = FindLeadCtrl() != nullptr ? Ball() : nullptr) {
    ball->SetShootHighForce(0.0f);
    ball->SetProcress(0.35f);
  }
}

}  // namespace FrameSync
