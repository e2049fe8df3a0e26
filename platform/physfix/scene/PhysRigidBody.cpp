/*
 * Settings pass through the link, which serves them from the component or from the world state,
 * whichever holds them now. Velocities and forces act on the body state directly and have no copy
 * in the component. The link resolves only after the manager attaches it, when the object's first
 * collider joins.
 */
#include "platform/physfix/scene/PhysRigidBody.h"


namespace physfix {

void PhysRigidBody::SetMass(PhysFixed mass) {
  link_.Edit([&](PhysBodyDef& d) { d.mass = mass; });
}
void PhysRigidBody::SetDrag(PhysFixed drag) {
  link_.Edit([&](PhysBodyDef& d) { d.drag = drag; });
}
void PhysRigidBody::SetAngularDrag(PhysFixed angularDrag) {
  link_.Edit([&](PhysBodyDef& d) { d.angularDrag = angularDrag; });
}
void PhysRigidBody::SetUseGravity(bool useGravity) {
  link_.Edit([&](PhysBodyDef& d) { d.useGravity = useGravity; });
}
void PhysRigidBody::SetKinematic(bool kinematic) {
  // False selects Dynamic, not Static: in this package a static body is one whose object has no
  // rigid body component.
  link_.Edit([&](PhysBodyDef& d) { d.motion = kinematic ? PhysMotion::Kinematic : PhysMotion::Dynamic; });
}
void PhysRigidBody::SetInterpolation(PhysInterpolation interpolation) {
  link_.Edit([&](PhysBodyDef& d) { d.interpolation = interpolation; });
}
void PhysRigidBody::SetConstraints(std::uint8_t constraints) {
  link_.Edit([&](PhysBodyDef& d) { d.constraints = constraints; });
}

PhysVector3 PhysRigidBody::Velocity() const noexcept {
  const PhysBodyState* body = State();
  return body ? body->velocity : PhysVector3{};
}

void PhysRigidBody::SetVelocity(const PhysVector3& velocity) noexcept {
  // Nothing is kept for later, so a starting velocity must be set after the object's first
  // collider has joined.
  if (PhysBodyState* body = State()) body->velocity = velocity;
}

PhysVector3 PhysRigidBody::AngularVelocity() const noexcept {
  const PhysBodyState* body = State();
  return body ? body->angularVelocity : PhysVector3{};
}

void PhysRigidBody::SetAngularVelocity(const PhysVector3& angularVelocity) noexcept {
  if (PhysBodyState* body = State()) body->angularVelocity = angularVelocity;
}

void PhysRigidBody::AddForce(const PhysVector3& force) noexcept {
  if (PhysBodyState* body = State()) body->AddForce(force);
}

void PhysRigidBody::OnEnable() {
  // Before joining there is no body to switch; BodyFor applies the component's active state when
  // it creates one.
  if (PhysBodyState* body = State()) body->SetEnabled(true);
}

void PhysRigidBody::OnDisable() {
  if (PhysBodyState* body = State()) body->SetEnabled(false);
}

// The body itself leaves with its object's last collider; without this component it would go on
// as it is, so it stops moving.
void PhysRigidBody::OnDestroy() {
  if (PhysBodyState* body = State()) body->SetMotion(PhysMotion::Static);
}

}  // namespace physfix
