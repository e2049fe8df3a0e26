#pragma once
// SyncActionState: a registered frame-sync state that plays one action of its hero. Its animator
// bool goes on at entry and off at exit, as every state's; on top of the shared state helpers it
// reaches what an action needs:
// - net frames: the frame the scripts started a state at, and whole net frames in a time;
// - an attribute of the move joystick's hero, from the match configuration;
// - the audio controller's items, and the look angles a walk or run instruction carries.
// Remote heroes (a SyncCtrl) show the animation and effects but time nothing and send nothing.
// Main thread only.
#include <string>
#include <string_view>

#include "framesync/states/SyncRoleStateBase.h"

namespace FrameSync {

class SyncActionState : public SyncRoleStateBase {
 public:
  SyncActionState(SyncRoleFSMMgr* fsm, RoleState animatorState) noexcept
      : SyncRoleStateBase(fsm), animatorState_(animatorState) {}

  void OnEnter() override { SwitchAnimator(true); }
  void OnExit() override { SwitchAnimator(false); }

  [[nodiscard]] RoleState AnimatorState() const noexcept { return animatorState_; }

 protected:
  void SwitchAnimator(bool on) const { SetBool(animatorState_, on); }
  // A hero attribute of the move joystick's hero (0 without a hub or hero).
  [[nodiscard]] static float JoystickHeroAttribute(std::string_view name);
  // Plays an item of the audio controller, when there is one.
  static void PlaySound(const std::string& item);
  [[nodiscard]] int StartFrame(RoleState state) const;
  // Whole net frames in `seconds` (truncated) at the room's net-frame length; throws
  // SyncNetScriptError as GetEndAnimationNetFrameNumber does.
  [[nodiscard]] static int NetFramesIn(float seconds);
  // Euler angles (degrees) of the rotation that looks along `dir`, normalised: the value of a walk or
  // run instruction.
  [[nodiscard]] static ::lua::LuaValue LookAngles(engine::Vector3 dir);

 private:
  RoleState animatorState_;
};

}  // namespace FrameSync
