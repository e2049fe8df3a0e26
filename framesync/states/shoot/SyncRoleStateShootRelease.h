#pragma once
// The states that end a shot (no machine registers them). Each shows its own bool and, once its
// clip has played far enough, goes back to play, once per entry. Shoot carries the hero forward
// every step until it ends, that step included; the slow shots prepare the ball's trail progress (and
// NoRunSlowShoot2 drops its lift) at the local hero's entry.
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateShootRelease : public SyncActionState {
 public:
  void OnEnter() override;
  void OnStay() override;

  bool FirstRun = false;

 protected:
  struct Release {
    RoleState state;
    float threshold;
    bool strictly;
  };
  SyncRoleStateShootRelease(SyncRoleFSMMgr* fsm, Release release) noexcept
      : SyncActionState(fsm, release.state), release_(release) {}
  // The entry's own part (after the bool and FirstRun), and each step's before the clip test.
  virtual void Prepare() {}
  virtual void Carry() {}

 private:
  Release release_;
};

class SyncRoleStateShoot final : public SyncRoleStateShootRelease {
 public:
  explicit SyncRoleStateShoot(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateShootRelease(fsm, {RoleState::Shoot, 0.7f, false}) {}

  float m_Speed = 4.0f;

 private:
  void Prepare() override { m_Speed = 4.0f; }
  void Carry() override;
};

class SyncRoleStateSlowShoot final : public SyncRoleStateShootRelease {
 public:
  explicit SyncRoleStateSlowShoot(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateShootRelease(fsm, {RoleState::SlowShoot, 0.9f, false}) {}

 private:
  void Prepare() override;
};

class SyncRoleStateNoRunSlowShoot2 final : public SyncRoleStateShootRelease {
 public:
  explicit SyncRoleStateNoRunSlowShoot2(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateShootRelease(fsm, {RoleState::NoRunSlowShoot2, 0.9f, true}) {}

 private:
  void Prepare() override;
};

}  // namespace FrameSync
