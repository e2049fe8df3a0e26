#pragma once
// The seven states of the lobby hero machine (RoleFSMMgr.h). Each switches the animator bool named
// after its RoleState on at enter and off at exit; "reading layer 0" stores the animator's current
// layer-0 state as CurrRoleAnimatorStateInfo. A state without an animator (no RoleCtrl, or one
// without an animator) switches nothing and never moves on.
//
// Stay steps: RuChang, at the end of its clip, goes to Idle and calls UIMainCityCtrl.ShowMainCity;
// YanWu goes back to Default; the two guide dialogues go to Idle; RuChangIdle and XingQiuYuanDaiJi
// only hold their pose. Default asks UIMainCityCtrl.PlayYanWu each time its looping clip has run 1
// or 2 more loops (drawn at random) past the last request. Main thread only.
#include <memory>
#include <optional>
#include <string_view>

#include "framesync/RoleState.h"
#include "platform/engine/animation/Animator.h"

namespace Lobby {

class RoleFSMMgr;

class RoleStateAbstract {
 public:
  using RoleState = FrameSync::RoleState;

  RoleStateAbstract(RoleFSMMgr& fsm, RoleState id) noexcept : fsm_(fsm), id_(id) {}
  RoleStateAbstract(const RoleStateAbstract&) = delete;
  RoleStateAbstract& operator=(const RoleStateAbstract&) = delete;
  virtual ~RoleStateAbstract() = default;

  [[nodiscard]] RoleFSMMgr& CurrRoleFSMMgr() const noexcept { return fsm_; }
  [[nodiscard]] const engine::AnimatorStateInfo& CurrRoleAnimatorStateInfo() const noexcept { return info_; }
  [[nodiscard]] RoleState Id() const noexcept { return id_; }

  virtual void OnEnter() { SetBool(true); }
  virtual void OnStay() {}
  virtual void OnExit() { SetBool(false); }

 protected:
  void SetBool(bool on) const;
  // Reads layer 0; true when the animator plays this state's clip at normalised time 1 or more.
  bool ClipRunThrough();
  // Reads layer 0; the normalised time of this state's clip, none when another state plays.
  std::optional<float> ReadOwnClip();

 private:
  [[nodiscard]] engine::Animator* Anim() const noexcept;

  RoleFSMMgr& fsm_;
  RoleState id_;
  engine::AnimatorStateInfo info_;
};

class RoleStateDefault final : public RoleStateAbstract {
 public:
  explicit RoleStateDefault(RoleFSMMgr& fsm) noexcept : RoleStateAbstract(fsm, RoleState::Default) {}
  float m_Count = 0.0f;
  float m_AddCount = 0.0f;

  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;
};

// A clip played once, then the machine goes to `next`.
class RoleStateClipOnce : public RoleStateAbstract {
 public:
  RoleStateClipOnce(RoleFSMMgr& fsm, RoleState id, RoleState next) noexcept : RoleStateAbstract(fsm, id), next_(next) {}
  void OnStay() override;

 protected:
  // After the switch to `next`.
  virtual void OnRunThrough() {}

 private:
  RoleState next_;
};

class RoleStateRuChang final : public RoleStateClipOnce {
 public:
  explicit RoleStateRuChang(RoleFSMMgr& fsm) noexcept : RoleStateClipOnce(fsm, RoleState::RuChang, RoleState::Idle) {}

 protected:
  void OnRunThrough() override;
};

class RoleStateYanWu final : public RoleStateClipOnce {
 public:
  explicit RoleStateYanWu(RoleFSMMgr& fsm) noexcept : RoleStateClipOnce(fsm, RoleState::YanWu, RoleState::Default) {}
};

class RoleStateYinDaoDuiHua1 final : public RoleStateClipOnce {
 public:
  explicit RoleStateYinDaoDuiHua1(RoleFSMMgr& fsm) noexcept
      : RoleStateClipOnce(fsm, RoleState::YinDaoDuiHua1, RoleState::Idle) {}
};

class RoleStateYinDaoDuiHua2 final : public RoleStateClipOnce {
 public:
  explicit RoleStateYinDaoDuiHua2(RoleFSMMgr& fsm) noexcept
      : RoleStateClipOnce(fsm, RoleState::YinDaoDuiHua2, RoleState::Idle) {}
};

class RoleStateRuChangIdle final : public RoleStateAbstract {
 public:
  explicit RoleStateRuChangIdle(RoleFSMMgr& fsm) noexcept : RoleStateAbstract(fsm, RoleState::RuChangIdle) {}
};

class RoleStateXingQiuYuanDaiJi final : public RoleStateAbstract {
 public:
  explicit RoleStateXingQiuYuanDaiJi(RoleFSMMgr& fsm) noexcept
      : RoleStateAbstract(fsm, RoleState::XingQiuYuanDaiJi) {}
};

}  // namespace Lobby
