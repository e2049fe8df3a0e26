#pragma once
// The two wall sensors of the frame-sync pitch:
// - hitShield, on a wall of the deterministic world: a synced collision there logs "碰撞墙壁！"
//   and starts a ripple on the MainHitShield (when there is one) at the other object's position;
// - HitWell, on engine trigger volumes along the walls: keeps the local hero's LeadCtrl::hitWall
//   true while it is inside any of them (overlapping volumes are counted). Colliders whose object
//   has no LeadCtrl are ignored.
// Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/physics/Collider.h"
#include "platform/physfix/scene/SyncedBehaviour.h"

namespace FrameSync {

class hitShield : public physfix::SyncedBehaviour {
 public:
  void OnSyncedCollisionEnter(const physfix::PhysCollision& collision) override;
};

class HitWell : public engine::Behaviour, public engine::TriggerReceiver {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace FrameSync
