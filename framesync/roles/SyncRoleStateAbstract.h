#pragma once
// SyncRoleStateAbstract: base of every frame-sync role state. A state belongs to one machine (or,
// made without one, forwards its hooks to an inner state that has one) and measures its actions in
// net frames of the room the scripts drive:
// - GetCurNetFrame: the integer part of the FixedNumber that RoomFrameManager.GetCurNetFrame returns;
// - GetEndAnimationNetFrameNumber(clip): clip seconds / net-frame seconds (the decimal text that
//   RoomFrameManager.GetCurNetFrameFrequency returns), truncated, plus 1, in single precision.
// When a script function is missing, returns nothing of the stated kind, or reports a net-frame
// length that is not a finite positive number, these throw SyncNetScriptError: the machine logs it
// and abandons the hook that asked, for that step only. Main thread only.
#include <stdexcept>
#include <string_view>

#include "platform/engine/animation/Animator.h"

namespace FrameSync {

class SyncRoleFSMMgr;

class SyncNetScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SyncRoleStateAbstract {
 public:
  SyncRoleStateAbstract() noexcept = default;
  explicit SyncRoleStateAbstract(SyncRoleFSMMgr* currRoleFSMMgr) noexcept : CurrRoleFSMMgr(currRoleFSMMgr) {}
  SyncRoleStateAbstract(const SyncRoleStateAbstract&) = delete;
  SyncRoleStateAbstract& operator=(const SyncRoleStateAbstract&) = delete;
  virtual ~SyncRoleStateAbstract() = default;

  virtual void OnEnter() {}
  virtual void OnStay() {}
  virtual void OnExit() {}

  [[nodiscard]] static int GetCurNetFrame();
  // Seconds of the first clip of exactly that name in the hero animator's controller; 0 when none
  // (or when the state has no machine, controller or animator).
  [[nodiscard]] float GetAnimationClipTime(std::string_view clipName) const;
  [[nodiscard]] int GetEndAnimationNetFrameNumber(std::string_view clipName) const;
  [[nodiscard]] static float GetActionTriggerTime(int /*bid*/, int /*pos*/) noexcept { return 0.0f; }
  // The net-frame count of a clip of `clipSeconds` for net frames of `netFrameSeconds` (> 0).
  [[nodiscard]] static int NetFramesOf(float clipSeconds, float netFrameSeconds) noexcept {
    return static_cast<int>(clipSeconds / netFrameSeconds) + 1;
  }

  SyncRoleFSMMgr* CurrRoleFSMMgr = nullptr;
  engine::AnimatorStateInfo CurrRoleAnimatorStateInfo;
  int endActionNetFrame = 0;
};

}  // namespace FrameSync
