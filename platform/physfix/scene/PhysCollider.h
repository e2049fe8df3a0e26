#pragma once
// PhysCollider: base of the deterministic collider components (sphere, box, capsule). A collider
// joins a world through PhysWorldManager::AddBody; from then on its settings are read from and
// written to the world state, and they come back to the component when it leaves. The layer is
// its object's layer when it joins. Disabling the component takes it out of contacts and rays.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysColliderState.h"
#include "platform/physfix/PhysId.h"
#include "platform/physfix/scene/PhysWorldLink.h"

namespace physfix {

class PhysMaterial;
class PhysRigidBody;

class PhysCollider : public engine::Behaviour {
 public:
  [[nodiscard]] PhysShape Shape() const noexcept { return Current().shape; }
  [[nodiscard]] bool IsTrigger() const noexcept { return Current().isTrigger; }
  void SetTrigger(bool trigger);
  // In the object's space.
  [[nodiscard]] PhysVector3 Center() const noexcept { return Current().center; }
  void SetCenter(const PhysVector3& center);
  [[nodiscard]] PhysSurface Surface() const noexcept { return Current().surface; }
  // Copies the material's surface now (null: the default surface).
  void SetMaterial(const PhysMaterial* material);
  [[nodiscard]] PhysRigidBody* AttachedRigidbody() const;

  [[nodiscard]] PhysColliderId Id() const noexcept { return link_.GetId(); }
  [[nodiscard]] PhysWorldManager* Manager() const noexcept { return link_.Manager(); }

 protected:
  explicit PhysCollider(PhysShape shape) noexcept : link_(ShapeDef(shape)) {}
  [[nodiscard]] PhysColliderDef Current() const noexcept { return link_.Current(); }
  template <class Change>
  void Edit(Change change) {
    link_.Edit(change);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysWorldManager;
  [[nodiscard]] static PhysColliderDef ShapeDef(PhysShape shape) noexcept {
    PhysColliderDef def;
    def.shape = shape;
    return def;
  }
  [[nodiscard]] PhysColliderState* State() const noexcept { return link_.Resolve(); }

  PhysWorldLink<PhysColliderDef, PhysColliderState, PhysColliderId> link_;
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
