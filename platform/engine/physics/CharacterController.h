#pragma once
// The collider of a walking character: an upright capsule that the character's own movement code
// drives (headless: its shape and its enabled switch, which cut-scenes turn off while they carry a
// character). Main thread only.
#include "platform/engine/physics/Collider.h"

namespace engine {

class CharacterController final : public CapsuleCollider {};

}  // namespace engine
