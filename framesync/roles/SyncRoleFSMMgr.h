#pragma once
// SyncRoleFSMMgr: the frame-sync role state machine of one hero. It owns one state object per
// registered RoleState (49 for every hero; the special hero's machine adds three), knows the id of
// the current, previous and requested state, and keeps the net frames at which the scripts started
// states. Made only by the scripts (directly or through SyncRoleFSMMgrFactory) and stepped once per
// physics step by the hero's controller.
//
// ChangeState(newState), in order: nothing when newState is the current id; the requested id is
// recorded (the old state's exit sees it); the current state object exits; the previous id becomes
// the current id and the current id newState; the registered object for newState becomes current
// and enters. An unregistered id is logged "不存在FSM状态 " + its name; the ids read the request,
// and no state object is current: the exited one is neither stepped nor exited again, and the next
// change enters its state without an exit.
// A hook that throws SyncNetScriptError is logged and abandoned; the machine carries on.
// Main thread only.
#include <map>
#include <memory>
#include <span>

#include "framesync/RoleState.h"
#include "framesync/roles/SyncRoleStateAbstract.h"
#include "framesync/roles/SyncRoleStateTable.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaValue.h"

namespace FrameSync {

class CtrlBase;

// Shared: the scripts and the hero's controller hold it.
class SyncRoleFSMMgr : public std::enable_shared_from_this<SyncRoleFSMMgr> {
 public:
  explicit SyncRoleFSMMgr(CtrlBase* currRoleCtrl);
  SyncRoleFSMMgr(const SyncRoleFSMMgr&) = delete;
  SyncRoleFSMMgr& operator=(const SyncRoleFSMMgr&) = delete;
  virtual ~SyncRoleFSMMgr() = default;

  // Null once the controller is destroyed.
  [[nodiscard]] CtrlBase* CurrRoleCtrl() const noexcept;
  [[nodiscard]] RoleState CurrRoleStateEnum() const noexcept { return curr_; }
  [[nodiscard]] RoleState PreRoleStateEnum() const noexcept { return pre_; }
  [[nodiscard]] RoleState NextRoleStateEnum() const noexcept { return next_; }
  [[nodiscard]] SyncRoleStateAbstract* CurrRoleState() const noexcept { return m_CurrRoleState; }

  void ChangeState(RoleState newState);
  void OnUpdate();

  [[nodiscard]] int GetStartStateNetFrame(RoleState roleState) const;
  void SetStartStateNetFrame(RoleState roleState, int curNetFrame);

  [[nodiscard]] bool IsCanChangeXiaoSuiBuPaoPu() const noexcept;
  // True without the ball, or while a shot or pass runs.
  [[nodiscard]] bool IsNotCanChangeShoot() const noexcept;
  // True with the ball, or while a shot, tackle or fall runs.
  [[nodiscard]] bool IsNotCanChanQiu() const noexcept;
  // Instruction codes that states raise every step; nothing is sent (a machine that records them
  // may override it).
  virtual bool ChangeStateSyncNet(std::span<const ::lua::LuaValue> /*val*/) { return false; }
  void ChanQiuDirection(float /*x*/, float /*y*/, float /*z*/) noexcept {}

  // The registry (states owned by the machine) and the scripts' start frames.
  std::map<RoleState, std::unique_ptr<SyncRoleStateAbstract>> m_RoleStateDic;
  std::map<RoleState, int> startStateNetFrameDic;

 protected:
  void Register(std::span<const SyncRoleStateEntry> entries);

 private:
  // Runs one hook of `state`, logging and abandoning it on a script error.
  static void RunHook(SyncRoleStateAbstract& state, void (SyncRoleStateAbstract::*hook)());

  engine::Ref<CtrlBase> currRoleCtrl_;
  RoleState curr_ = RoleState::None;
  RoleState pre_ = RoleState::None;
  RoleState next_ = RoleState::None;
  SyncRoleStateAbstract* m_CurrRoleState = nullptr;
};

// The special hero's machine: the base registry, then TestFancy01 to TestFancy03.
class SyncRoleFSMMgrByKestrovan : public SyncRoleFSMMgr {
 public:
  explicit SyncRoleFSMMgrByKestrovan(CtrlBase* currRoleCtrl);
};

class SyncRoleFSMMgrFactory {
 public:
  static constexpr int kKestrovanRoleId = 10;
  // The special hero's machine for role id 10, the plain one for any other id.
  [[nodiscard]] static std::shared_ptr<SyncRoleFSMMgr> Init(CtrlBase* ctrlBase, int roleId);
};

}  // namespace FrameSync
