#include "framesync/states/defence/SyncRoleStateFall.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"

namespace FrameSync {

void SyncRoleStateFallBase::OnEnter() {
  SwitchAnimator(true);
  if (FrameSyncBall* ball = variant_.idlesBall ? Ball() : nullptr) ball->ChangeIdle();
  lc = Lead();
  if (!lc) return;
  toStop = false;
  spdlog::error("{}", variant_.log);
  endActionNetFrame = GetEndAnimationNetFrameNumber(RoleStateName(variant_.animation)) + StartFrame(variant_.key);
}

void SyncRoleStateFallBase::OnStay() {
  if (!lc) return;
  if (!toStop && GetCurNetFrame() < endActionNetFrame) {
    Send({100, false});
    return;
  }
  toStop = true;
  Send({104});
}

}  // namespace FrameSync
