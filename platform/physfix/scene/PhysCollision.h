#pragma once
// What a synced collision callback learns about the other side of a touch.
#include <array>

#include "platform/physfix/PhysVector3.h"

namespace engine {
class GameObject;
}

namespace physfix {

class PhysCollider;
class PhysRigidBody;
class PhysTransform;

struct PhysContactPoint {
  PhysVector3 point;   // halfway between the two surfaces
  PhysVector3 normal;  // from the other collider toward this one
};

struct PhysCollision {
  PhysCollider* collider = nullptr;  // the other collider
  engine::GameObject* gameObject = nullptr;
  PhysRigidBody* rigidbody = nullptr;  // null for a static collider
  PhysTransform* transform = nullptr;  // null when its object has none
  std::array<PhysContactPoint, 1> contacts{};  // all zero on exit
  PhysVector3 relativeVelocity;                // of the other body relative to this one; zero on exit
};

}  // namespace physfix
