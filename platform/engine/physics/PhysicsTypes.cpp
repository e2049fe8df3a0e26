/*
 * Ties each physics component class to the name a template uses for it, so a renamed string here
 * breaks templates naming the old one.
 */
#include "platform/engine/physics/PhysicsTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {

void RegisterPhysicsTypes() {
  ComponentTypes::Register<BoxCollider>("BoxCollider");
  ComponentTypes::Register<SphereCollider>("SphereCollider");
  ComponentTypes::Register<CapsuleCollider>("CapsuleCollider");
  ComponentTypes::Register<Rigidbody>("Rigidbody");
}

}  // namespace engine
