#pragma once
// The run-ups to a shot (no machine registers them; the long-press controls ask for two of them).
// All four show "XiaoSuiBuPaoBu". While the hub reports the ball held and the joystick has a hero,
// each step the hero runs forward and turns toward the ball; close enough to a slow enough ball it
// asks for its release state. Without the ball it goes back to play.
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateReadyRun : public SyncActionState {
 public:
  void OnStay() override;

  float m_Speed;
  float m_Rotate;
  float Distance;
  float SpeedClamp;

 protected:
  struct Tuning {
    float speed, rotate, distance, speedClamp;
    RoleState release;
  };
  SyncRoleStateReadyRun(SyncRoleFSMMgr* fsm, Tuning tuning) noexcept
      : SyncActionState(fsm, RoleState::XiaoSuiBuPaoBu),
        m_Speed(tuning.speed),
        m_Rotate(tuning.rotate),
        Distance(tuning.distance),
        SpeedClamp(tuning.speedClamp),
        release_(tuning.release) {}
  // A step that reaches the run (the hero has the ball and the joystick a hero).
  virtual void OnRun() {}

 private:
  RoleState release_;
};

class SyncRoleStateReadyNoDirShoot final : public SyncRoleStateReadyRun {
 public:
  explicit SyncRoleStateReadyNoDirShoot(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateReadyRun(fsm, {5, 6, 0.4f, 2.2f, RoleState::NoRunShoot}) {}
};

class SyncRoleStateReadyNoDirSlowShoot final : public SyncRoleStateReadyRun {
 public:
  explicit SyncRoleStateReadyNoDirSlowShoot(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateReadyRun(fsm, {5, 6, 0.4f, 2.2f, RoleState::NoRunSlowShoot}) {}
};

class SyncRoleStateReadyShootRun final : public SyncRoleStateReadyRun {
 public:
  explicit SyncRoleStateReadyShootRun(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateReadyRun(fsm, {6, 5, 0.8f, 4, RoleState::Shoot}) {}

 private:
  void OnRun() override;
};

class SyncRoleStateReadySlowShootRun final : public SyncRoleStateReadyRun {
 public:
  explicit SyncRoleStateReadySlowShootRun(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateReadyRun(fsm, {5, 6, 0.7f, 4, RoleState::SlowShoot}) {}
};

}  // namespace FrameSync
