/*
 * Setters go through Edit, which starts from the live settings, applies one change and writes the
 * result back, so they work alike before and after joining a world. The enable and disable hooks
 * switch the world state alone and do nothing outside a world. Destruction goes through the
 * manager instead, because its slot and collider count must change too.
 */
#include "platform/physfix/scene/PhysCollider.h"

#include "platform/physfix/scene/PhysMaterial.h"
#include "platform/physfix/scene/PhysRigidBody.h"

namespace physfix {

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
  // No state exists before joining; AddBody copies the component's active state then.
  if (PhysColliderState* collider = State()) collider->SetEnabled(true);
}

void PhysCollider::OnDisable() {
  if (PhysColliderState* collider = State()) collider->SetEnabled(false);
}

void PhysCollider::OnDestroy() {
  if (PhysWorldManager* manager = link_.Manager()) manager->RemoveBody(*this);
}

}  // namespace physfix
