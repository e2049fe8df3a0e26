/*
 * Emits the factories for the registered pass states and holds the entry and exit they share.
 * Entry switches the member's animator bool for whichever hero is entering, then goes on only when
 * a lead controller is found: it clears the kick flags, stamps the time and turns the lead's power
 * and the ball's direction into a force. Exit undoes the bool and the animator speed without
 * asking for a lead.
 */
#include "framesync/states/pass/SyncRoleStatePassBallBase.h"

#include <spdlog/spdlog.h>

#include "framesync/states/SyncRoleStateMaker.h"

namespace FrameSync {

template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBall>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallOfMediumPower>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallOfLowerPower>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStateNoTingQiuPassBall>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToLeft>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToLeftOfMediumPower>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToLeftOfLowerPower>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToRight>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToRightOfMediumPower>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToRightOfLowerPower>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToBack>(SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToBackOfMediumPower>(
    SyncRoleFSMMgr*);
template std::unique_ptr<SyncRoleStateAbstract> MakeSyncRoleState<SyncRoleStatePassBallToBackOfLowerPower>(
    SyncRoleFSMMgr*);

void SyncRoleStatePassBallBase::OnEnter() {
  // Set ahead of the lead check, so a hero without a lead controller still shows the pass.
  SetBool(currentRoleState, true);
  lc = FindLeadCtrl();
  const LeadCtrl* lead = lc.Get();
  if (lead == nullptr) return;
  isShootBall = false;
  toShootBall = false;
  passBallTime = GameTime();
  FrameSyncBall* ball = Ball();
  // Without a ball the flags and the time are already fresh, but shootBallForce keeps the value of
  // the previous pass.
  if (ball == nullptr) return;
  const float power = lead->GetForwardForceFromDis();
  ball->SetShootHighPower(power);
  // The same power goes to the ball and scales its direction: power 12 along (0.6, 0, 0.8) gives
  // (7.2, 0, 9.6).
  shootBallForce = ball->GetShootDir() * power;
  // An ordinary trace written at error level; it reports no failure.
  spdlog::error("力度({:.2f}, {:.2f}, {:.2f})", shootBallForce.x, shootBallForce.y, shootBallForce.z);
}

void SyncRoleStatePassBallBase::OnExit() {
  SetBool(currentRoleState, false);
  SetAnimatorSpeed(1.0f);
}

}  // namespace FrameSync
