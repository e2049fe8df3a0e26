#pragma once
// SyncRoleStateWrapper: a registered state that holds one state object of another class, made with
// the machine, and forwards its three hooks to it. The wrapper itself may be made without a
// machine (its own CurrRoleFSMMgr stays null), as most wrappers are. The held object is `held`.
#include <utility>

#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

template <class Held>
class SyncRoleStateWrapper : public SyncRoleStateBase {
 public:
  template <class... Args>
  SyncRoleStateWrapper(SyncRoleFSMMgr* own, SyncRoleFSMMgr* fsm, Args&&... args)
      : SyncRoleStateBase(own), held(fsm, std::forward<Args>(args)...) {}

  void OnEnter() override { held.OnEnter(); }
  void OnStay() override { held.OnStay(); }
  void OnExit() override { held.OnExit(); }

  Held held;
};

}  // namespace FrameSync
