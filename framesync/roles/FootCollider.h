#pragma once
// FootCollider: marks a foot or calf box of a frame-sync hero with the hero it belongs to; the
// controllers tell it at their first frame. Its collisions have no effect.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace FrameSync {

class FootCollider : public engine::Behaviour {
 public:
  void SetRole(engine::GameObject* obj, engine::BoxCollider* boxCollider) {
    role = obj;
    box = boxCollider;
  }

  engine::Ref<engine::GameObject> role;
  engine::Ref<engine::BoxCollider> box;
};

}  // namespace FrameSync
