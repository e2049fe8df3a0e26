#pragma once
// RoleFSMMgr: the state machine of a hero model outside a match (the main-city hero, the shop hero,
// the offline scene's heroes), owned by the model's RoleCtrl. Any RoleState may be requested; seven
// have state objects (RoleStates.h), which switch the animator bool of their name and move on when
// their clip has run through.
//
// ChangeState(id): nothing when id is already current; else the current object exits, id becomes
// current and its object (if registered) enters. An id without an object leaves the machine with no
// current object, so nothing keeps stepping a state that was left (Idle relies on this: the animator
// falls back to whatever its controller plays with no state bool set).
// Main thread only.
#include <map>
#include <memory>

#include "framesync/RoleState.h"
#include "platform/engine/Component.h"

namespace Lobby {

class RoleCtrl;
class RoleStateAbstract;

class RoleFSMMgr {
 public:
  using RoleState = FrameSync::RoleState;

  // Fills the registry; `owner` may be null (a machine scripts build on their own).
  explicit RoleFSMMgr(RoleCtrl* owner);
  RoleFSMMgr(const RoleFSMMgr&) = delete;
  RoleFSMMgr& operator=(const RoleFSMMgr&) = delete;
  ~RoleFSMMgr();

  [[nodiscard]] RoleCtrl* CurrRoleCtrl() const noexcept;
  [[nodiscard]] RoleState CurrRoleStateEnum() const noexcept { return current_; }
  // The object whose stay step runs each frame; null when none.
  [[nodiscard]] RoleStateAbstract* CurrRoleState() const noexcept { return state_; }
  [[nodiscard]] std::map<RoleState, RoleStateAbstract*> RoleStates() const;

  void ChangeState(RoleState id);
  // Runs the current object's stay step, when there is one.
  void OnUpdate();
  // True in Default, Idle and ZhanLiYuBeiQiangQiu.
  [[nodiscard]] bool IsCanChangeXiaoSuiBuPaoPu() const noexcept;

 private:
  engine::Ref<RoleCtrl> owner_;
  RoleState current_ = RoleState::None;
  RoleStateAbstract* state_ = nullptr;
  std::map<RoleState, std::unique_ptr<RoleStateAbstract>> registry_;
};

}  // namespace Lobby
