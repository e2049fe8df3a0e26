#pragma once
// PhysCollider: base of the deterministic collider components (sphere, box, capsule). A collider
// joins a world through PhysWorldManager::AddBody; from then on its settings are read from and
// written to the world state, and they come back to the component when it leaves. The layer is
// its object's layer when it joins. Disabling the component takes it out of contacts and rays.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysColliderState.h"
#include "platform/physfix/PhysId.h"

namespace physfix {

class PhysMaterial;
class PhysRigidBody;
class PhysWorldManager;

class PhysCollider : public engine::Behaviour {
 public:
  [[nodiscard]] PhysShape Shape() const noexcept { return def_.shape; }
  [[nodiscard]] bool IsTrigger() const noexcept { return Current().isTrigger; }
  void SetTrigger(bool trigger);
  // In the object's space.
  [[nodiscard]] PhysVector3 Center() const noexcept { return Current().center; }
  void SetCenter(const PhysVector3& center);
  [[nodiscard]] PhysSurface Surface() const noexcept { return Current().surface; }
  // Copies the material's surface now (null: the default surface).
  void SetMaterial(const PhysMaterial* material);
  [[nodiscard]] PhysRigidBody* AttachedRigidbody() const;

  [[nodiscard]] PhysColliderId Id() const noexcept { return id_; }
  [[nodiscard]] PhysWorldManager* Manager() const noexcept { return manager_; }

 protected:
  explicit PhysCollider(PhysShape shape) noexcept { def_.shape = shape; }
  [[nodiscard]] PhysColliderDef Current() const noexcept;
  template <class Change>
  void Edit(Change change);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysWorldManager;
  [[nodiscard]] PhysColliderState* State() const noexcept;
  void Attach(PhysWorldManager* manager, PhysColliderId id) noexcept;
  void Detach() noexcept;

  PhysColliderDef def_;
  PhysWorldManager* manager_ = nullptr;
  PhysColliderId id_;
};

class PhysSphereCollider : public PhysCollider {
 public:
  PhysSphereCollider() noexcept : PhysCollider(PhysShape::Sphere) {}
  [[nodiscard]] PhysFixed Radius() const noexcept { return Current().radius; }
  void SetRadius(PhysFixed radius);
};

class PhysBoxCollider : public PhysCollider {
 public:
  PhysBoxCollider() noexcept : PhysCollider(PhysShape::Box) {}
  // Full size.
  [[nodiscard]] PhysVector3 Size() const noexcept { return Current().size; }
  void SetSize(const PhysVector3& size);
};

// Stands along its object's Y axis; Length is half the full height, caps included.
class PhysCapsuleCollider : public PhysCollider {
 public:
  PhysCapsuleCollider() noexcept : PhysCollider(PhysShape::Capsule) {}
  [[nodiscard]] PhysFixed Radius() const noexcept { return Current().radius; }
  void SetRadius(PhysFixed radius);
  [[nodiscard]] PhysFixed Length() const noexcept { return Current().length; }
  void SetLength(PhysFixed length);
};

}  // namespace physfix
