#include "platform/physfix/scene/PhysCollider.h"

#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {

PhysColliderState* PhysCollider::State() const noexcept { return manager_ ? manager_->World().Collider(id_) : nullptr; }

PhysColliderDef PhysCollider::Current() const noexcept {
  const PhysColliderState* collider = State();
  return collider ? collider->ToDef() : def_;
}

template <class Change>
void PhysCollider::Edit(Change change) {
  def_ = Current();
  change(def_);
  if (PhysColliderState* collider = State()) collider->Assign(def_);
}

void PhysCollider::SetTrigger(bool trigger) {
  Edit([&](PhysColliderDef& d) { d.isTrigger = trigger; });
}
void PhysCollider::SetCenter(const PhysVector3& center) {
  Edit([&](PhysColliderDef& d) { d.center = center; });
}
void PhysCollider::SetMaterial(const PhysMaterial* material) {
  Edit([&](PhysColliderDef& d) { d.surface = material ? material->Surface() : PhysSurface{}; });
}
void PhysSphereCollider::SetRadius(PhysFixed radius) {
  Edit([&](PhysColliderDef& d) { d.radius = radius; });
}
void PhysBoxCollider::SetSize(const PhysVector3& size) {
  Edit([&](PhysColliderDef& d) { d.size = size; });
}
void PhysCapsuleCollider::SetRadius(PhysFixed radius) {
  Edit([&](PhysColliderDef& d) { d.radius = radius; });
}
void PhysCapsuleCollider::SetLength(PhysFixed length) {
  Edit([&](PhysColliderDef& d) { d.length = length; });
}

PhysRigidBody* PhysCollider::AttachedRigidbody() const { return GetComponent<PhysRigidBody>(); }

void PhysCollider::OnEnable() {
  if (PhysColliderState* collider = State()) collider->SetEnabled(true);
}

void PhysCollider::OnDisable() {
  if (PhysColliderState* collider = State()) collider->SetEnabled(false);
}

void PhysCollider::OnDestroy() {
  if (manager_ != nullptr) manager_->RemoveBody(*this);
}

void PhysCollider::Attach(PhysWorldManager* manager, PhysColliderId id) noexcept {
  manager_ = manager;
  id_ = id;
}

void PhysCollider::Detach() noexcept {
  def_ = Current();
  manager_ = nullptr;
  id_ = {};
}

}  // namespace physfix
