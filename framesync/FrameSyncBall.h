#pragma once
// The frame-sync ball as the role controllers drive it: attach and release, and the deterministic
// shot. The ball component of the match client implements it.
#include "platform/engine/Vector3.h"

namespace engine {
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
  // Back to the idle animation (a tackled or robbed hero loses it).
  virtual void ChangeIdle() = 0;
  // What the shoot states read and prepare for the next kick: the ball's world position and speed,
  // its direction (unit), forward and lift forces and the trail's progress.
  [[nodiscard]] virtual engine::Vector3 BallPosition() const = 0;
  [[nodiscard]] virtual float MoveSpeed() const = 0;
  virtual void RemoveFootBallAllVelocity() = 0;
  virtual void SetShootDir(engine::Vector3 dir) = 0;
  virtual void SetShootHighPower(float power) = 0;
  virtual void SetShootHighForce(float force) = 0;
  virtual void SetProcress(float procress) = 0;

 protected:
  ~FrameSyncBall() = default;
};

}  // namespace FrameSync
