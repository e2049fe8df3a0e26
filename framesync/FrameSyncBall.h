#pragma once
// The frame-sync ball as the role controllers and controls drive it: attach and release, the aim of
// the next shot, and the deterministic shot. The ball component of the match client implements it.
#include "platform/engine/Vector3.h"

namespace engine {
class Animator;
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
  // The charge (0..1) and direction of the shot the scripts are about to make (Procress, ShootDir).
  virtual void SetShotAim(float procress, engine::Vector3 shootDir) = 0;
  // The ball's animator (its clip overrides are the hero's "Football" slot); null when none.
  [[nodiscard]] virtual engine::Animator* BallAnimator() const = 0;

 protected:
  ~FrameSyncBall() = default;
};

}  // namespace FrameSync
