#pragma once
// ShootBallCheckAreaCollider: on the trigger in front of the local frame-sync role (its shot check
// area), the other frame-sync roles inside it: a collider that enters adds its object when that has
// a role controller (CtrlBase) and is not the local role (LeadCtrl); one that leaves removes one
// occurrence, so an object with two colliders inside is listed twice. The local role's LeadCtrl holds
// it as its m_ShootBallCheckAreaCollider. Main thread only.
#include <vector>

#include "framesync/roles/ShotCheckArea.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace Match {

class ShootBallCheckAreaCollider : public FrameSync::ShotCheckArea, public engine::TriggerReceiver {
 public:
  std::vector<engine::Ref<engine::GameObject>> gameObjectColliderList;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace Match
