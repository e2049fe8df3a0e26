#pragma once
// The special hero's three fancy moves. All play their own clip in the animator state
// "FancyFootBall" (the run-time clip override of type Role) and switch its bool:
// - TestFancy01 ("Fancy_01"): the local hero runs with the ball on the joystick, the ball playing
//   "Football_Fancy_01_0" / "_1"; released stick: ZhanLiYuBeiQiangQiu (the step goes on, so the same
//   step can also reach the clip's end); clip end: XiaoSuiBuDaiQiu. A remote hero shows its run
//   effect meanwhile.
// - TestFancy02 ("Fancy_02") and TestFancy03 ("Fancy_03"): the local hero flicks the ball up on the
//   clip's commands (posted through CtrlBase::FancyFootBall, at most one taken per step) and ends in
//   FancyTingQiu. Releasing the ball tells the room 401 then 304 and lets anyone pick it.
// Hero speeds come from DataManager.GetRoleAttr ("FastRunSpeed", "FastRunRotate").
#include <string>

#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

namespace FrameSync {

class SyncRoleStateFancyBase : public SyncRoleStateBase {
 public:
  using SyncRoleStateBase::SyncRoleStateBase;

  std::string currentRoleState{RoleStateName(RoleState::FancyFootBall)};
  engine::Ref<LeadCtrl> lc;

 protected:
  [[nodiscard]] Presentation::DyncmalAnimationClipAssetManager* Clips() const;
  // Takes `command` out of the clip override manager's list; false when it is not waiting.
  [[nodiscard]] bool TakeCommand(const char* command) const;
  // The hero's own clip of "FancyFootBall" becomes `clip`; the bool goes on.
  void PlayFancyClip(const char* clip) const;
  // The commands are cleared, the bool goes off.
  void EndFancyClip() const;
  // The ball is free: the room is told 401 then 304, nobody holds it and anyone may pick it.
  static void LetBallGo();
  // Spins the ball's engine body along `dir` and pushes it by `force`.
  static void Flick(engine::Vector3 dir, engine::Vector3 force);
};

class SyncRoleStateTestFancy01 final : public SyncRoleStateFancyBase {
 public:
  explicit SyncRoleStateTestFancy01(SyncRoleFSMMgr* fsm) : SyncRoleStateFancyBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  float m_Count = 1.0f;  // normalized clip time at which the move ends
  engine::Vector3 joyDir;
};

// The flicks' shared entry and kick direction.
class SyncRoleStateFancyFlick : public SyncRoleStateFancyBase {
 public:
  SyncRoleStateFancyFlick(SyncRoleFSMMgr* fsm, const char* clip) : SyncRoleStateFancyBase(fsm), clip_(clip) {}
  void OnEnter() override;

  engine::Vector3 footballJumpDir;

 private:
  const char* clip_;
};

class SyncRoleStateTestFancy02 final : public SyncRoleStateFancyFlick {
 public:
  explicit SyncRoleStateTestFancy02(SyncRoleFSMMgr* fsm) : SyncRoleStateFancyFlick(fsm, "Fancy_02") {}
  void OnStay() override;
  void OnExit() override;
};

class SyncRoleStateTestFancy03 final : public SyncRoleStateFancyFlick {
 public:
  explicit SyncRoleStateTestFancy03(SyncRoleFSMMgr* fsm) : SyncRoleStateFancyFlick(fsm, "Fancy_03") {}
  void OnStay() override;
  void OnExit() override;
};

}  // namespace FrameSync
