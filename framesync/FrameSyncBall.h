#pragma once
// The frame-sync ball as the role controllers, states and controls drive it: attach and release, the
// aim of the next shot, the deterministic shot, its animator poses and what it measured of itself.
// The ball component of the match client implements it.
#include "platform/engine/Vector3.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}

namespace FrameSync {

class FrameSyncBall {
 public:
  // Attaches the ball below `target` at the dribble offset (IsMine), or back to its own parent.
  virtual void SetBallParent(bool IsMine, engine::Transform* target) = 0;
  // Attaches keeping the ball's world pose with gravity off (IsMine), or releases it (gravity on,
  // idle animation).
  virtual void SetBallParentNoIdentity(bool IsMine, engine::Transform* target) = 0;
  // True when the ball has its deterministic rigid body.
  [[nodiscard]] virtual bool HasSyncRigidBody() const = 0;
  virtual void FrameShoot(engine::Vector3 force) = 0;
  // What the shoot states and pads prepare for the next kick: the ball stopped, its direction
  // (unit), lift force and the charge (0..1, the trail's progress).
  virtual void RemoveFootBallAllVelocity() = 0;
  virtual void SetShootDir(engine::Vector3 dir) = 0;
  virtual void SetShootHighForce(float force) = 0;
  virtual void SetProcress(float procress) = 0;

  // Animator poses: idle, dribble, and the fancy bools ("FancyFootBall" + index, none for 0).
  virtual void ChangeIdle() = 0;
  virtual void ChangeDaiQiu() = 0;
  virtual void ChangeFancyFootBall(int index, bool state) = 0;
  // The force of the next pass or shot, and the shot direction.
  virtual void SetShootHighPower(float power) = 0;
  [[nodiscard]] virtual engine::Vector3 GetShootDir() const = 0;
  // Height above the ground and ground speed (units per second) as last measured.
  [[nodiscard]] virtual float GetToGroundDis() const = 0;
  [[nodiscard]] virtual float GetBallMoveSpeed() const = 0;
  [[nodiscard]] virtual engine::Vector3 GetPosition() const = 0;
  // The engine rigid body and the ball's animator (its clip overrides are the hero's "Football"
  // slot); null when it has none.
  [[nodiscard]] virtual engine::Rigidbody* GetRigidBody() const = 0;
  [[nodiscard]] virtual engine::Animator* GetAnimator() const = 0;

 protected:
  ~FrameSyncBall() = default;
};

}  // namespace FrameSync
