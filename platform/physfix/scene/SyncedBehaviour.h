#pragma once
// SyncedBehaviour: base of the behaviours that react to the deterministic world's contacts. The
// world manager calls these after each locked step, in the step's event order, on every enabled
// behaviour of an active object whose collider began, kept or ended a touch (for a pair: the
// lower collider slot's object first). The hooks are public so the scripts can call them too.
#include "platform/engine/Component.h"

namespace physfix {

class PhysCollider;
struct PhysCollision;

class SyncedBehaviour : public engine::Behaviour {
 public:
  virtual void OnSyncedCollisionEnter(const PhysCollision& /*collision*/) {}
  virtual void OnSyncedCollisionStay(const PhysCollision& /*collision*/) {}
  virtual void OnSyncedCollisionExit(const PhysCollision& /*collision*/) {}
  virtual void OnSyncedTriggerEnter(PhysCollider& /*other*/) {}
  virtual void OnSyncedTriggerStay(PhysCollider& /*other*/) {}
  virtual void OnSyncedTriggerExit(PhysCollider& /*other*/) {}
};

}  // namespace physfix
