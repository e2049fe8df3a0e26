#pragma once
// What the frame-sync path reads of the battle scene hub: the ball, the move joystick, the
// ball-holding and pass flags, the local role and the match configuration it takes forces and hero
// attributes from; and the one flag it writes, the aiming flag the scripts read. The hub implements
// it and installs itself for its lifetime; until then Instance() is null and the callers that need
// it do nothing (each says so). Main thread only.
#include <string_view>

#include "platform/engine/Vector3.h"
#include "platform/physfix/PhysFixed.h"

namespace FrameSync {

class CtrlBase;
class FrameSyncBall;
class SyncJoystick;

// The pass and shot force factors by stamina level (0.25, 0.5, 0.75, anything else).
struct ShootBallForce {
  float f1 = 0.0f;
  float f2 = 0.0f;
  float f3 = 0.0f;
  float f4 = 0.0f;

  // f1, f2 or f3 for exactly 0.25, 0.5 or 0.75; f4 for every other level.
  [[nodiscard]] constexpr float ForLevel(float level) const noexcept {
    if (level == 0.25f) return f1;
    if (level == 0.5f) return f2;
    if (level == 0.75f) return f3;
    return f4;
  }
};

// The engine rigid body settings of the ball.
struct FootBallRigBodyAttr {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  float maxAngularVelocity = 7.0f;
};

// What the charged and special shots read of the match configuration: the distance bands toward
// the goal (scene units, ascending), the turn limit (degrees) and the precision loss a full turn
// adds, the clamp distances behind the ball, the lift factor, and the goal posts.
struct ShotConfig {
  float FullInGoal = 0.0f;
  float HalfGround = 0.0f;
  float FullGround = 0.0f;
  float maxTurnAngle = 0.0f;
  float maxPrecisionDebuffer = 0.0f;
  float clampDisNormal = 0.0f;
  float clampDisBaiBuChuanYang = 0.0f;
  float K = 0.0f;
  engine::Vector3 leftDoorFrameLeft, leftDoorFrameRight, rightDoorFrameLeft, rightDoorFrameRight;
};

class MatchHub {
 public:
  [[nodiscard]] static MatchHub* Instance() noexcept { return instance_; }
  // The hub installs itself when created and uninstalls (null) when destroyed.
  static void Install(MatchHub* hub) noexcept { instance_ = hub; }

  [[nodiscard]] virtual FrameSyncBall* footBall() const = 0;
  [[nodiscard]] virtual bool IsDaiQiu() const = 0;
  // A pass of the local hero is under way.
  [[nodiscard]] virtual bool IsInPassBall() const = 0;
  // The frame-sync move joystick; null when the scene has none.
  [[nodiscard]] virtual SyncJoystick* joystickObj() const = 0;
  // The local player's frame-sync hero (the move joystick's role); null when none.
  [[nodiscard]] virtual CtrlBase* LocalRole() const = 0;
  [[nodiscard]] virtual ShootBallForce PassBallForce() const = 0;
  [[nodiscard]] virtual FootBallRigBodyAttr BallBodyAttr() const = 0;
  // A hero attribute as the scripts' layout gives it (0 when unknown).
  [[nodiscard]] virtual float HeroAttribute(int heroId, std::string_view name) const = 0;
  // The aiming flag (shown while a shot is being aimed).
  virtual void SetInShoot(bool IsShow) = 0;
  // The follow camera's match speed (m_FootCamSpeed), restored after a ball close-up.
  [[nodiscard]] virtual float FootCamSpeed() const = 0;

  // What the defence and shoot states read: the ShiXueTieWei skill, the half, the special shot's
  // skill, the goals' positions and the shot configuration.
  [[nodiscard]] virtual bool IsShiXueTieWei() const = 0;
  [[nodiscard]] virtual bool IsFirstHalf() const = 0;
  [[nodiscard]] virtual bool IsBaiBuChuanYang() const = 0;
  [[nodiscard]] virtual engine::Vector3 GoalPosition(bool right) const = 0;
  [[nodiscard]] virtual ShotConfig Shot() const = 0;
  // Ball play as the role states read and change it: the holding flag, whether the ball may be
  // picked up, the speed-test switch, the pick-up reach on the ground and the highest ball that
  // can be taken (scripts change both; 0.55 and 0.2 by default).
  virtual void SetIsDaiQiu(bool value) = 0;
  [[nodiscard]] virtual bool IsCanPickBall() const = 0;
  virtual void SetIsCanPickBall(bool value) = 0;
  [[nodiscard]] virtual bool IsInSpeedTest() const = 0;
  virtual void SetIsInSpeedTest(bool value) = 0;
  [[nodiscard]] virtual physfix::PhysFixed GetBallDis() const = 0;
  [[nodiscard]] virtual physfix::PhysFixed GetBallHigh() const = 0;
  // The move joystick: its direction on the ground (zero while released) and its input switch.
  [[nodiscard]] virtual engine::Vector3 JoystickDir() const = 0;
  virtual void SetJoystickEnable(bool enable) = 0;

 protected:
  ~MatchHub() = default;

 private:
  static inline MatchHub* instance_ = nullptr;
};

}  // namespace FrameSync
