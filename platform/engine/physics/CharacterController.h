#pragma once
// The collider of a walking character: an upright capsule that the character's own movement code
// drives (headless: its shape, its enabled switch, which cut-scenes turn off while they carry a
// character, and Move). Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/engine/physics/Collider.h"

namespace engine {

class CharacterController final : public CapsuleCollider {
 public:
  // Moves the character's object by `motion` (world units). Headless: nothing blocks the move.
  void Move(Vector3 motion) {
    Transform* t = GetGameObject()->GetTransform();
    t->SetPosition(t->Position() + motion);
  }
};

}  // namespace engine
