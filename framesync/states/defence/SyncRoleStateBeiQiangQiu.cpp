#include "framesync/states/defence/SyncRoleStateBeiQiangQiu.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framework/util/Util.h"

namespace FrameSync {

void SyncRoleStateBeiQiangQiu::OnEnter() {
  SwitchAnimator(true);
  const MatchHub* hub = MatchHub::Instance();
  if (FrameSyncBall* ball = hub != nullptr ? hub->footBall() : nullptr) ball->ChangeIdle();
  lc = Lead();
  if (!lc) return;
  toStop = toWalk = toRun = false;
  (void)Corvane::Util::CallMethod("UIFightPanel", "DisbledAllOp");
  spdlog::error("=====被抢球=====");
  endActionNetFrame = StartFrame(RoleState::BeiQiangQiu) + NetFramesIn(kRobbedSeconds);
}

void SyncRoleStateBeiQiangQiu::OnStay() {
  if (!lc) return;
  if (toWalk) {
    Send({105, toWalkAngle});
  } else if (toRun) {
    Send({106, toRunAngle});
  } else if (toStop) {
    Send({104});
  } else if (GetCurNetFrame() >= endActionNetFrame) {
    const MatchHub* hub = MatchHub::Instance();
    const engine::Vector3 dir = JoystickDir();
    if (dir == engine::Vector3{}) {
      toStop = true;
      Send({104});
    } else if (hub != nullptr && hub->IsInSpeedTest()) {
      toRun = true;
      toRunAngle = LookAngles(dir);
      Send({106, toRunAngle});
    } else {
      toWalk = true;
      toWalkAngle = LookAngles(dir);
      Send({105, toWalkAngle});
    }
  }
}

void SyncRoleStateBeiQiangQiu::OnExit() {
  SwitchAnimator(false);
  if (lc) (void)Corvane::Util::CallMethod("UIFightPanel", "StartAllOp");
}

void SyncRoleStateZhanLiYuBeiQiangQiu::OnEnter() {
  SwitchAnimator(true);
  lc = Lead();
  if (MatchHub* hub = lc ? MatchHub::Instance() : nullptr) hub->SetJoystickEnable(true);
}

void SyncRoleStateQingZhu::OnStay() {
  if (ClipReached("QingZhu", kEndAt)) CurrRoleFSMMgr->ChangeState(RoleState::ZhanLiYuBeiQiangQiu);
}

}  // namespace FrameSync
