#pragma once
// Registers the package's scene components by name (ComponentTypes), so templates can carry them:
// "PhysTransform", "PhysTransform2D", "PhysRigidBody", "PhysBoxCollider", "PhysSphereCollider",
// "PhysCapsuleCollider", "PhysMaterial". They take their default settings in a template.
namespace physfix {

void RegisterComponentTypes();

}  // namespace physfix
