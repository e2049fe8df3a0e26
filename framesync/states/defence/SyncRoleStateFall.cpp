/*
 * Times a fall by its clip and then keeps asking to stop. Entry computes the end frame and each
 * step compares the current net frame with it; heroes without a LeadCtrl get just the animation
 * and, by variant, the idle ball.
 */
#include "framesync/states/defence/SyncRoleStateFall.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateFall1>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateFall2>(SyncRoleFSMMgr*);

void SyncRoleStateFallBase::OnEnter() {
  SwitchAnimator(true);
  if (FrameSyncBall* ball = variant_.idlesBall ? Ball() : nullptr) ball->ChangeIdle();
  lc = FindLeadCtrl();
  if (!lc) return;
  toStop = false;
  spdlog::error("{}", variant_.log);
  // Clip and start come from separate variant fields, so a fall can use another state's clip: 40
  // clip frames from a start at 200 end at 240.
  endActionNetFrame = GetEndAnimationNetFrameNumber(RoleStateName(variant_.animation)) + StartFrame(variant_.key);
}

void SyncRoleStateFallBase::OnStay() {
  if (!lc) return;
  if (!toStop && GetCurNetFrame() < endActionNetFrame) {
    Request({100, false});
    return;
  }
  toStop = true;
  Request({104});
}

}  // namespace FrameSync
