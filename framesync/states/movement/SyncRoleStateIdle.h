#pragma once
// SyncRoleStateIdle: the hero stands ("Idle"); the local hero keeps turning toward the ball.
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncRoleStateIdle final : public SyncRoleStateBase {
 public:
  explicit SyncRoleStateIdle(SyncRoleFSMMgr* fsm) : SyncRoleStateBase(fsm) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  float m_Rotate = 5.0f;  // turn rate, per second
  engine::Ref<LeadCtrl> lc;
};

}  // namespace FrameSync
