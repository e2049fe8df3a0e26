#pragma once
// Registers the physics components by name, so templates can name them: "BoxCollider",
// "SphereCollider", "CapsuleCollider", "Rigidbody" (ComponentTypes). Call once at start-up.
namespace engine {

void RegisterPhysicsTypes();

}  // namespace engine
