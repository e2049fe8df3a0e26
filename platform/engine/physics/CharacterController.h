#pragma once
// The collider of a walking character: an upright capsule that the character's own movement code
// drives (headless: its shape and its enabled switch, which cut-scenes turn off while they carry a
// character). Move carries the character's object by a motion in world units; headless, nothing
// stops it (no collision, no sliding). Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

class CharacterController final : public CapsuleCollider {
 public:
  void Move(Vector3 motion) {
    Transform* t = GetGameObject()->GetTransform();
    t->SetPosition(t->Position() + motion);
  }
};

}  // namespace engine
