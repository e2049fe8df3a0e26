#pragma once
// PhysWorldManager: the deterministic physics of a scene. It owns one PhysWorld, brings scene
// objects' colliders into it as bodies, advances it by one locked step on request, copies moved
// poses to the engine transforms and calls the SyncedBehaviours with the step's contacts.
//
// Bodies: each scene object with colliders in the world is one body: dynamic or kinematic when the
// object carries a PhysRigidBody (add it before the colliders join), static otherwise. Its pose
// starts from the object's PhysTransform, or from the engine transform when it has none.
// Lifetimes: the manager outlives nothing it registered: destroying it (or ClearWorld) hands every
// component its settings back. Components that are destroyed leave the world themselves.
// Current(): the manager made last that still exists (scene-wide queries reach the scene's world
// through it, as the package's singleton manager). Main thread only; a step requested from inside a
// synced callback is refused (logged).
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physfix/PhysWorld.h"

namespace engine {
class GameObject;
}

namespace physfix {

class PhysCollider;
class PhysRigidBody;
class PhysTransform;

class PhysWorldManager {
 public:
  explicit PhysWorldManager(const PhysConfig& config);
  PhysWorldManager(const PhysWorldManager&) = delete;
  PhysWorldManager& operator=(const PhysWorldManager&) = delete;
  ~PhysWorldManager();

  // The manager made last that is not destroyed yet; null when none exists.
  [[nodiscard]] static PhysWorldManager* Current() noexcept;

  void SetLockedTimeStep(PhysFixed seconds) noexcept { world_.SetLockedTimeStep(seconds); }
  // Starts from an empty world with the random generator at its first state.
  void Init();
  // Brings the collider (and, first, its object's body) into the world; the existing id when it
  // is already in. None when it has no object.
  PhysColliderId AddBody(PhysCollider& collider);
  // Takes the collider out; its object's body goes with its last collider.
  void RemoveBody(PhysCollider& collider);
  // Every body removed; the world itself stays.
  void ClearWorld();
  void UpdateStep();

  [[nodiscard]] PhysWorld& World() noexcept { return world_; }
  [[nodiscard]] const PhysWorld& World() const noexcept { return world_; }
  [[nodiscard]] PhysRandom& Random() noexcept { return world_.Random(); }
  // The component of a collider id of this world; null when stale or destroyed.
  [[nodiscard]] PhysCollider* FindCollider(PhysColliderId id) const noexcept;
  [[nodiscard]] PhysRigidBody* FindRigidBody(PhysBodyId id) const noexcept;
  [[nodiscard]] PhysTransform* FindTransform(PhysBodyId id) const noexcept;

 private:
  struct BodyEntry {
    engine::Ref<engine::GameObject> object;
    engine::Ref<PhysTransform> transform;
    engine::Ref<PhysRigidBody> rigidBody;
    PhysBodyId id;
    int colliders = 0;
  };

  PhysBodyId BodyFor(engine::GameObject& object);
  void ReleaseBody(BodyEntry& entry);
  void Dispatch(const PhysContactEvent& event);
  [[nodiscard]] const BodyEntry* EntryOf(PhysBodyId id) const noexcept;

  PhysWorld world_;
  std::vector<engine::Ref<PhysCollider>> colliders_;  // by collider slot
  std::vector<BodyEntry> bodies_;                     // by body slot
  std::vector<PhysContactEvent> dispatching_;         // the step's events, safe from callbacks
  bool stepping_ = false;
};

}  // namespace physfix
