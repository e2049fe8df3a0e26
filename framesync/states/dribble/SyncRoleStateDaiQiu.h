#pragma once
// The dribbles:
// - XiaoSuiBuDaiQiu: small steps with the ball; the ball plays its dribble pose while it lasts
//   (on every hero, remote ones too) and its idle pose after;
// - BenPaoDaiQiu: the running dribble; the local hero's joystick is off while it lasts and its end
//   net frame is the clip "BenPaoDaiQiu" counted from the frame the scripts started it at;
// - BenPaoDaiQiu2: its second phase, only its bool;
// - BenPaoDaiQiuRun: the dribble sprint, on the bool "AnyDirForwardFastMove". The local hero runs
//   forward on the joystick (DataManager.GetRoleAttr "FastRunSpeed", "FastRunRotate"); a released
//   stick changes to ZhanLiYuBeiQiangQiu, yet the step still moves and turns the hero and may reach
//   the clip's end too, changing on to XiaoSuiBuDaiQiu. A remote hero shows its run effect while it
//   lasts.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateXiaoSuiBuDaiQiu final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateXiaoSuiBuDaiQiu(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override;

  bool toStop = false;
  bool toBenPaoDaiQiu = false;
  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateBenPaoDaiQiu final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateBenPaoDaiQiu(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override { SetAnimatorSpeed(1.0f); }
  void OnExit() override;

  engine::Ref<LeadCtrl> lc;
  engine::Vector3 shootBallForce;
  float shootBallTime = 0.0f;
  bool toShootBall = false;
  bool toBenPaoDaiQiu2 = false;
};

class SyncRoleStateBenPaoDaiQiu2 final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateBenPaoDaiQiu2(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override {}
  void OnExit() override { SetBool(RoleState::BenPaoDaiQiu2, false); }

  float pickFootBallTime = 0.0f;
  bool toBenPaoDaiQiu = false;
  engine::Vector3 dir;
  engine::Ref<LeadCtrl> lc;
};

class SyncRoleStateBenPaoDaiQiuRun final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateBenPaoDaiQiuRun(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  float m_Count = 1.0f;
  engine::Vector3 joyDir;
  engine::Ref<LeadCtrl> lc;

 private:
  void SwitchRemoteEffect(bool on) const;
};

}  // namespace FrameSync
