#pragma once
// The special shot BaiBuChuanYang (no machine registers it). At the local hero's entry it aims at
// the goal point m_GoalPos with a lateral offset and a height drawn by distance band: straight at
// it within FullInGoalClampDis; beyond, a chance that falls with the distance picks a near miss
// (within 1 unit) over a wide one, and beyond FullGroundClampDis only wide ones remain. The
// direction's vertical part is drawn apart (ResertUpForceFromDis). The scripts are told the shot
// is set (PVPRoleManager.CheckShootStateBaiBuChuanYang); the clip's end goes back to play, once.
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateBaiBuChuanYangShootStrength final : public SyncActionState {
 public:
  explicit SyncRoleStateBaiBuChuanYangShootStrength(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::BaiBuChuanYangShootStrength) {}
  void OnEnter() override;
  void OnStay() override;

  // The vertical part of the direction for a shot from `dis` units.
  [[nodiscard]] float ResertUpForceFromDis(float dis) const;

  engine::Vector3 m_GoalPos;
  float FullInGoalClampDis = 4.0f;
  float HalfGroundClampDis = 18.0f;
  float FullGroundClampDis = 32.0f;
  bool FirstRun = false;
};

}  // namespace FrameSync
