#pragma once
// SyncActionState: a registered frame-sync state that plays one action of its hero. Besides its
// animator bool (on at entry, off at exit, as every state) it reaches what an action needs:
// - the hero's controller and, for the local hero only, its LeadCtrl (remote heroes carry a
//   SyncCtrl: they show the animation and effects but time nothing and send nothing);
// - net frames: the frame the scripts started a state at, the current one, and instructions to the
//   machine (ChangeStateSyncNet: an int code, then its values);
// - the battle hub's move joystick (zero direction and no hub read alike: idle).
// Main thread only.
#include <initializer_list>
#include <string>
#include <string_view>

#include "framesync/roles/SyncRoleState.h"
#include "platform/engine/Vector3.h"
#include "platform/lua/LuaValue.h"

namespace FrameSync {

class CtrlBase;
class FrameSyncBall;
class LeadCtrl;
class SyncCtrl;

class SyncActionState : public SyncRoleState {
 public:
  using SyncRoleState::SyncRoleState;

 protected:
  [[nodiscard]] CtrlBase* Ctrl() const noexcept;
  // The hero's LeadCtrl, null on a remote hero (or one without a controller).
  [[nodiscard]] LeadCtrl* Lead() const;
  [[nodiscard]] SyncCtrl* Remote() const;
  // A hero attribute of the controller's hero, or of the move joystick's hero (0 without a hub or
  // hero).
  [[nodiscard]] float Attribute(std::string_view name) const;
  [[nodiscard]] static float JoystickHeroAttribute(std::string_view name);
  // Plays an item of the audio controller, when there is one.
  static void PlaySound(const std::string& item);
  [[nodiscard]] int StartFrame(RoleState state) const;
  // Whole net frames in `seconds` (truncated) at the room's net-frame length; throws
  // SyncNetScriptError as GetEndAnimationNetFrameNumber does.
  [[nodiscard]] static int NetFramesIn(float seconds);
  // The machine's answer (false: nothing is sent).
  bool Send(std::initializer_list<::lua::LuaValue> instruction) const;
  [[nodiscard]] static engine::Vector3 JoystickDir();
  // The hero has its character controller and the move joystick has a hero: what a step that moves
  // or turns the hero needs.
  [[nodiscard]] bool CanMove() const;
  // The battle hub's ball; null without a hub or ball.
  [[nodiscard]] static FrameSyncBall* Ball();
  // Back to play when an action ends: standing (ZhanLiYuBeiQiangQiu) with the joystick idle, else
  // moving on (AnyDirForwardMove).
  void ReturnToPlay() const;
  // Euler angles (degrees) of the rotation that looks along `dir`, normalised: the value of a walk or
  // run instruction.
  [[nodiscard]] static ::lua::LuaValue LookAngles(engine::Vector3 dir);
  // Stores the animator's current state of layer 0 in CurrRoleAnimatorStateInfo; true when it is the
  // state `name` and its normalised time has reached `threshold` (or passed it, when `strictly`).
  bool ClipReached(std::string_view name, float threshold, bool strictly = false);
};

}  // namespace FrameSync
