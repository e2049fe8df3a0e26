#pragma once
// Contacts that PhysicsStepSystem reports to the systems, as signals, each tick in a fixed order:
// by kind (triggers, then collisions), then by entity, then by other entity. Entered on the first
// tick a pair touches, Staying on every later tick it still does, Exited on the first tick it no
// longer does (or one of the two colliders was switched off); pairs whose entity was destroyed end
// without a signal. The pair state lives in the frame, so a rollback replays the same sequence.
#include "platform/fixed/SimVector3.h"
#include "platform/simfw/frame/EntityHandle.h"

namespace simfw {

class Frame;

// entity: the trigger; other: the dynamic or kinematic collider inside it.
struct TriggerContact {
  EntityHandle entity;
  EntityHandle other;
};

// entity: the static collider struck; other: the body. point and normal (out of the static
// collider) are those of the tick's first touch; zero in CollisionExited.
struct CollisionContact {
  EntityHandle entity;
  EntityHandle other;
  SimVector3 point;
  SimVector3 normal;
};

struct ISignalTriggerEntered {
  virtual void TriggerEntered(Frame& frame, const TriggerContact& contact) = 0;

 protected:
  ~ISignalTriggerEntered() = default;
};
struct ISignalTriggerStaying {
  virtual void TriggerStaying(Frame& frame, const TriggerContact& contact) = 0;

 protected:
  ~ISignalTriggerStaying() = default;
};
struct ISignalTriggerExited {
  virtual void TriggerExited(Frame& frame, const TriggerContact& contact) = 0;

 protected:
  ~ISignalTriggerExited() = default;
};
struct ISignalCollisionEntered {
  virtual void CollisionEntered(Frame& frame, const CollisionContact& contact) = 0;

 protected:
  ~ISignalCollisionEntered() = default;
};
struct ISignalCollisionStaying {
  virtual void CollisionStaying(Frame& frame, const CollisionContact& contact) = 0;

 protected:
  ~ISignalCollisionStaying() = default;
};
struct ISignalCollisionExited {
  virtual void CollisionExited(Frame& frame, const CollisionContact& contact) = 0;

 protected:
  ~ISignalCollisionExited() = default;
};

}  // namespace simfw
