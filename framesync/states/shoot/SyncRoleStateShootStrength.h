#pragma once
// The charged shot (no machine registers it). At the local hero's entry it draws the shot's
// direction: toward the goal point m_GoalPos (x, z), turned off it by an angle drawn between zero
// and a bound that grows with the distance band (FullInGoal, HalfGround, FullGround of the match
// configuration) from the post angle over the joystick hero's come-in rates, to a side drawn at
// random, then scaled by the shooter's precision and by how far it turned. The draws start from a
// seed the whole room shares (the current net frame), so every client draws the same shot. The
// ball gets the direction, its forward force (f4 x "ShootPower") and a full trail; the kick is the
// scripts'. The clip's end goes back to play; the exit hands the ball back to the pitch (405 to
// the room, nobody holds it, anyone may pick it up).
#include "framesync/MatchHub.h"
#include "framesync/roles/LeadCtrl.h"
#include "framesync/states/SyncActionState.h"

namespace FrameSync {

class SyncRoleStateShootStrength final : public SyncActionState {
 public:
  static constexpr int kShotDoneInstruction = 405;
  static constexpr float kMinPrecision = 0.5f;

  explicit SyncRoleStateShootStrength(SyncRoleFSMMgr* fsm) noexcept
      : SyncActionState(fsm, RoleState::ShootStrength) {}
  void OnEnter() override;
  void OnStay() override;
  void OnExit() override;

  [[nodiscard]] static float FullInGoalClampDis() { return Config().FullInGoal; }
  [[nodiscard]] static float HalfGroundClampDis() { return Config().HalfGround; }
  [[nodiscard]] static float FullGroundClampDis() { return Config().FullGround; }
  [[nodiscard]] static float maxTurnAngle() { return Config().maxTurnAngle; }
  [[nodiscard]] static float maxPrecisionDebuffer() { return Config().maxPrecisionDebuffer; }
  [[nodiscard]] static ShootBallForce passBallForce();
  [[nodiscard]] float shootPower() const { return ConfigRoleAttr("ShootPower"); }
  // The turn state's angle, when the machine holds a turn state (0 otherwise).
  [[nodiscard]] float currentTurnAngle() const;

  // The angle in degrees from `fromVector` to `toVector`, signed by `upVector` . (from x to) (0
  // counts as positive).
  [[nodiscard]] static float GetShootComeInAngle(engine::Vector3 fromVector, engine::Vector3 toVector,
                                                 engine::Vector3 upVector) noexcept;
  // Scales the offset by the precision (0.5 keeps it, 1 removes it) plus the turn's precision loss.
  void GetShootBufferFormPrecision(float& offectAngle, float precision, float minPrecision) const;
  // The ball's forward force.
  void GetForwardForceFromDis() const;

  engine::Vector3 m_GoalPos;
  engine::Ref<LeadCtrl> lc;

 private:
  [[nodiscard]] static ShotConfig Config();
  void DrawShot(FrameSyncBall& ball) const;
};

}  // namespace FrameSync
