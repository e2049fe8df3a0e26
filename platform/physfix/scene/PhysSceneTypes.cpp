/*
 * Binds each concrete scene component class to the name that templates use for it.
 */
#include "platform/physfix/scene/PhysSceneTypes.h"

#include "platform/engine/ComponentTypes.h"
#include "platform/physfix/scene/PhysCollider.h"
#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysTransform.h"
#include "platform/physfix/scene/PhysTransform2D.h"

namespace physfix {

void RegisterComponentTypes() {
  using engine::ComponentTypes;
  // Each string is a lookup key independent of the class name, so changing one breaks templates
  // that still carry the old name.
  ComponentTypes::Register<PhysTransform>("PhysTransform");
  ComponentTypes::Register<PhysTransform2D>("PhysTransform2D");
  ComponentTypes::Register<PhysRigidBody>("PhysRigidBody");
  // Only the three shapes are listed, since the PhysCollider base has a protected constructor.
  ComponentTypes::Register<PhysBoxCollider>("PhysBoxCollider");
  ComponentTypes::Register<PhysSphereCollider>("PhysSphereCollider");
  ComponentTypes::Register<PhysCapsuleCollider>("PhysCapsuleCollider");
  ComponentTypes::Register<PhysMaterial>("PhysMaterial");
}

}  // namespace physfix
