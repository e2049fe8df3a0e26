/*
 * Plays the robbed hero's reaction and times its end in net frames. Entry fixes the end frame and
 * clears the last choice, each step waits for that frame before moving on, and exit gives the
 * controls back. The lc found on entry decides whether the later hooks do more than switch the
 * animator.
 */
#include "framesync/states/defence/SyncRoleStateBeiQiangQiu.h"

#include <spdlog/spdlog.h>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/states/SyncRoleStateMaker.h"
#include "framework/util/Util.h"

namespace FrameSync {

// The maker's template body sits in SyncRoleStateMaker.h; instantiating it here gives the linker a
// definition for this class.
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateZhanLiYuBeiQiangQiu>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateBeiQiangQiu>(SyncRoleFSMMgr*);

void SyncRoleStateBeiQiangQiu::OnEnter() {
  SwitchAnimator(true);
  if (FrameSyncBall* ball = Ball()) ball->ChangeIdle();
  lc = FindLeadCtrl();
  if (!lc) return;
  ResetMoveOn();
  (void)Corvane::Util::CallMethod("UIFightPanel", "DisbledAllOp");
  spdlog::error("=====被抢球=====");
  // With a stored start of 300 and, say, 12 net frames for the 0.8 s, moving on begins at frame
  // 312, however late this entry ran.
  endActionNetFrame = StartFrame(RoleState::BeiQiangQiu) + NetFramesIn(kRobbedSeconds);
}

void SyncRoleStateBeiQiangQiu::OnStay() {
  if (!lc || RepeatMoveOn() || GetCurNetFrame() < endActionNetFrame) return;
  ChooseMoveOn(false);
}

void SyncRoleStateBeiQiangQiu::OnExit() {
  SwitchAnimator(false);
  if (lc) (void)Corvane::Util::CallMethod("UIFightPanel", "StartAllOp");
}

void SyncRoleStateZhanLiYuBeiQiangQiu::OnEnter() {
  SwitchAnimator(true);
  lc = FindLeadCtrl();
  if (MatchHub* hub = lc ? MatchHub::Instance() : nullptr) hub->SetJoystickEnable(true);
}

void SyncRoleStateQingZhu::OnStay() {
  if (ClipReached("QingZhu", kEndAt)) CurrRoleFSMMgr->ChangeState(RoleState::ZhanLiYuBeiQiangQiu);
}

}  // namespace FrameSync
