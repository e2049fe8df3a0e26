#pragma once
// SyncRoleStateBase: what the movement, trap, dribble and pass states share on top of the state
// base: their hero (controller, animator, transform), the battle hub and its ball, and the moves
// they make. Terms:
// - the local role: the hero's object carries a LeadCtrl (remote heroes carry a SyncCtrl);
// - Drives(): the hero has a character controller and the move joystick has a role, which holds
//   for the local hero only;
// - the end-of-clip test (ClipReached): the animator's state on a layer, copied into
//   CurrRoleAnimatorStateInfo, has the given name and has reached the normalized time given;
// - return to play: ZhanLiYuBeiQiangQiu while the joystick is released, else AnyDirForwardMove;
// - a request: the machine's ChangeStateSyncNet (the base machine answers false and sends nothing).
// Times are the engine's fixed physics interval (inside a physics step) and elapsed game time.
// Hero attributes asked of the scripts (DataManager.GetRoleAttr) that give no number throw
// SyncNetScriptError: the machine logs it and abandons the hook. Main thread only.
#include <initializer_list>
#include <string_view>

#include "framesync/FrameSyncBall.h"
#include "framesync/MatchHub.h"
#include "framesync/RoleState.h"
#include "framesync/roles/SyncRoleStateAbstract.h"
#include "platform/engine/Transform.h"
#include "platform/lua/LuaValue.h"

namespace FrameSync {

class CtrlBase;
class LeadCtrl;
class SyncCtrl;

class SyncRoleStateBase : public SyncRoleStateAbstract {
 public:
  using SyncRoleStateAbstract::SyncRoleStateAbstract;

 protected:
  // Null without a machine or once the controller is gone.
  [[nodiscard]] CtrlBase* Ctrl() const;
  [[nodiscard]] engine::Transform* Self() const;
  // Nothing without an animator.
  void SetBool(std::string_view name, bool on) const;
  void SetBool(RoleState member, bool on) const { SetBool(RoleStateName(member), on); }
  void SetAnimatorSpeed(float speed) const;
  [[nodiscard]] LeadCtrl* FindLeadCtrl() const;
  [[nodiscard]] SyncCtrl* FindSyncCtrl() const;

  [[nodiscard]] static MatchHub* Hub() noexcept { return MatchHub::Instance(); }
  [[nodiscard]] static FrameSyncBall* Ball();
  // The ball's dribble pose (on) or idle pose (off).
  static void BallDribbles(bool on);
  [[nodiscard]] static engine::Vector3 JoyDir();
  static void SetJoystickEnable(bool enable);
  [[nodiscard]] bool Drives() const;
  // The follow camera's view narrowed for an action (In) and widened again (Out); the camera's
  // are empty operations, still asked where an action starts or ends. Nothing without the camera.
  static void FieldOfViewIn();
  static void FieldOfViewOut();

  // Copies the animator's state on `layer` into CurrRoleAnimatorStateInfo (empty without one).
  const engine::AnimatorStateInfo& ReadAnimatorState(int layer = 0);
  bool ClipReached(std::string_view name, float threshold, int layer = 0);
  void Change(RoleState state) const;
  void ReturnToPlay() const;
  // The machine's answer (false: nothing is sent).
  bool Request(std::initializer_list<::lua::LuaValue> val) const;
  static void SendPlayerInstruction(int code);

  // Moves the hero through its character controller (nothing without one).
  void MoveBy(engine::Vector3 motion) const;
  // Normalised linear blend from the hero's rotation toward the look rotation of `dir`
  // (normalised; the identity for zero), weight clamped to 0..1.
  void TurnToward(engine::Vector3 dir, float weight) const;
  // From the hero to the ball with the height difference dropped (zero without a ball).
  [[nodiscard]] engine::Vector3 GroundToBall() const;
  // The ball is takeable: the hub allows picking and the ground distance is at most GetBallDis.
  [[nodiscard]] bool BallInReach() const;
  // The ball's height is at most (or, strictly, below) the hub's GetBallHigh.
  [[nodiscard]] static bool BallLowEnough(bool strictly = false);

  // The first result of a script function without arguments, as a number.
  [[nodiscard]] static float ScriptFloat(std::string_view module, std::string_view func);
  [[nodiscard]] static int ScriptInt(std::string_view module, std::string_view func);
  // An attribute of the joystick role's hero asked of DataManager.GetRoleAttr.
  [[nodiscard]] static float ScriptRoleAttr(std::string_view key);
  // An attribute of this hero from the match configuration (0 without a hub).
  [[nodiscard]] float ConfigRoleAttr(std::string_view key) const;

  [[nodiscard]] static float PhysicsStep() noexcept;
  [[nodiscard]] static float GameTime() noexcept;
};

}  // namespace FrameSync
