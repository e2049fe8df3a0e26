#pragma once
// The falls of a shooter who is tackled: the plain falls' timing and instructions, with the clip
// and animator bool "Fall01" / "Fall02" (not their own member's), timed from the start frame of
// their own state, and the ball left as it is.
#include "framesync/states/defence/SyncRoleStateFall.h"

namespace FrameSync {

class SyncRoleStateShootStateFall1 final : public SyncRoleStateFallBase {
 public:
  explicit SyncRoleStateShootStateFall1(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateFallBase(fsm, {RoleState::ShootStateFall01, RoleState::Fall01, "=====被铲球=====", false}) {}
};

class SyncRoleStateShootStateFall2 final : public SyncRoleStateFallBase {
 public:
  explicit SyncRoleStateShootStateFall2(SyncRoleFSMMgr* fsm) noexcept
      : SyncRoleStateFallBase(fsm, {RoleState::ShootStateFall02, RoleState::Fall02, "=====被铲球=====", false}) {}
};

}  // namespace FrameSync
