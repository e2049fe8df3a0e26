#pragma once
// The entrance ("RuChang"), which hands over to its idle pose ("RuChangIdle") once the animator's
// "RuChang" state has played to its end.
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateRuChang final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateRuChang(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override { SetBool(RoleState::RuChang, true); }
  void OnStay() override;
  void OnExit() override { SetBool(RoleState::RuChang, false); }
};

class SyncRoleStateRuChangIdle final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateRuChangIdle(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override { SetBool(RoleState::RuChangIdle, true); }
  void OnStay() override {}
  void OnExit() override { SetBool(RoleState::RuChangIdle, false); }
};

}  // namespace FrameSync
