/*
 * Leads an interception from its wait through the slide to getting up. The first and last phase
 * are linked by the controller's interceptionSuccess flag: one clears it, the other reads it to
 * choose between its companion stand and a plain stop. Both act in their steps only where entry
 * found a LeadCtrl.
 */
#include "framesync/states/defence/SyncRoleStateInterception.h"

#include <cstdlib>

#include "framesync/MatchHub.h"
#include "framesync/roles/CtrlBase.h"
#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateInterception>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateInterceptionStalled>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateInterceptionUp>(
    SyncRoleFSMMgr*);

void SyncRoleStateInterception::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (!lc) return;
  toInter2 = false;
  endActionNetFrame = StartFrame(RoleState::Interception) + 1;
  // A win left over from an earlier interception would otherwise send the get-up into the stand.
  Ctrl()->interceptionSuccess = false;
}

void SyncRoleStateInterception::OnStay() {
  if (!lc || GetCurNetFrame() < endActionNetFrame) return;
  toInter2 = true;
  Request({127});
}

// A pick-up distance of 1.5 gives a slide of 6; without a hub the distance is 0.
float SyncRoleStateInterceptionStalled::SlideDistance() const {
  const MatchHub* hub = MatchHub::Instance();
  if (hub == nullptr) return 0.0f;
  // The deterministic product goes through its decimal text, as the scripts read such numbers.
  return std::strtof((hub->GetBallDis() * 4).ToString().c_str(), nullptr);
}

void SyncRoleStateInterceptionUp::OnEnter() {
  SwitchAnimator(true);
  SyncRoleStateTingQiuStandBase& stand = syncRoleStateTingQiuStandBase;
  stand.lc = FindLeadCtrl();
  if (stand.lc.Get() == nullptr) return;
  const std::string_view clip = RoleStateName(RoleState::InterceptionUp);
  // The trigger value scales the clip's length: 0.4 with a 1.5 s clip, entered at game time 10,
  // gives 10.6.
  stand.pickFootBallTime = GameTime() + GetActionTriggerTime(128, 1) * GetAnimationClipTime(clip);
  stand.endActionNetFrame = GetCurNetFrame() + GetEndAnimationNetFrameNumber(clip);
  // The stand's lc and times are filled in above, before its own entry runs; OnStay needs stand.lc
  // even when the interception failed.
  if (Ctrl()->interceptionSuccess) stand.OnEnter();
  toStop = false;
}

void SyncRoleStateInterceptionUp::OnStay() {
  if (syncRoleStateTingQiuStandBase.lc.Get() == nullptr) return;
  // Tested first, so once the stop has been asked for, a success flag set later no longer starts
  // the stand.
  if (toStop) {
    Request({104});
  } else if (Ctrl()->interceptionSuccess) {
    syncRoleStateTingQiuStandBase.OnStay();
  } else if (ClipReached(RoleStateName(RoleState::InterceptionUp), 1.0f)) {
    toStop = true;
    Request({104});
  }
}

void SyncRoleStateInterceptionUp::OnExit() { syncRoleStateTingQiuStandBase.OnExit(); }

}  // namespace FrameSync
