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

 protected:
  ~FrameSyncBall() = default;
};

}  // namespace FrameSync
