#pragma once
// SyncRoleStateFancyTingQiu: the fancy trap. The local hero runs to the ball, and once in reach
// picks it: a low enough ball (at most GetBallHigh) hands over to TingQiuRun; a higher one makes
// the hero wait standing ("ZhanLiYuBeiQiangQiu" on, "FancyTingQiu" off) until it comes down.
// The first pick of the object's life, when the hero started in reach, waits 0.15 s on the step
// routine runner; once the hero has had to run (canPickFootball), later picks are immediate.
// Running into a wall ends the trap (ZhanLiYuBeiQiangQiu). Leaving stops a pending wait. A remote
// hero only switches its bools and its speed-line effect.
// Run speed and turn: DataManager.GetRoleAttr "FastDaiQiuSpeed", "FastDaiQiuRotate".
#include <memory>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"
#include "framework/routines/CoroutineManager.h"

namespace FrameSync {

class SyncRoleStateFancyTingQiu final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateFancyTingQiu(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  SyncRoleStateFancyTingQiu(const SyncRoleStateFancyTingQiu&) = delete;
  SyncRoleStateFancyTingQiu& operator=(const SyncRoleStateFancyTingQiu&) = delete;
  // A pending wait must not outlive the state it calls back.
  ~SyncRoleStateFancyTingQiu() override { ClearWaitCoroutine(); }

  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  std::shared_ptr<Custom::Tools::Coroutine::Coroutine> waitCoroutine;
  bool canPickFootball = false;
  bool inPickFootball = false;
  bool waitFootBallDown = false;
  engine::Ref<LeadCtrl> lc;

 private:
  void WaitFootBallDown();
  void PickFootBall();
  void ClearWaitCoroutine() noexcept;
  Custom::Tools::Coroutine::Enumerator WaitFootBallGoing(float waitTime);
};

}  // namespace FrameSync
