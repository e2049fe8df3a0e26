/*
 * Turns a collider's local sizes and its transform into a world-space convex shape, and enters or
 * leaves the current PhysicsScene as the collider is enabled or disabled. WorldShape computes its
 * result afresh at each call, so a moved or rescaled object needs no notice to the scene. Property
 * reading goes through the base class first and then takes the subclass's own sizes.
 */
#include "platform/engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyVersion.h"
#include "platform/engine/physics/PhysicsScene.h"
#include "platform/engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Mirrored objects have negative scales; without the absolute value, a scale of (-3, 1, 1) would
// give 1 as its largest axis instead of 3.
Vector3 AbsScale(const Transform& t) {
  const Vector3 s = t.LossyScale();
  return {std::abs(s.x), std::abs(s.y), std::abs(s.z)};
}

}  // namespace

Rigidbody* Collider::GetAttachedRigidbody() const {
  // A null result is cached too, so a collider without a body does not climb its parents at each
  // call.
  if (attachedVersion_ != HierarchyVersion()) {
    attached_ = GetComponentInParent<Rigidbody>();
    attachedVersion_ = HierarchyVersion();
  }
  return attached_;
}

void Collider::ReadProperties(const PropertyMap& p) {
  isTrigger_ = p.GetBool("isTrigger", isTrigger_);
  center_ = p.GetVector3("center", center_);
}

void Collider::OnEnable() { PhysicsScene::Current().Add(*this); }

void Collider::OnDisable() { PhysicsScene::Current().Remove(*this); }

convex::Shape BoxCollider::WorldShape() const {
  const Transform& t = *GetTransform();
  return convex::Box(t.TransformPoint(GetCenter()), t.Rotation(), Vector3::Scale(size_ * 0.5f, AbsScale(t)));
}

void BoxCollider::ReadProperties(const PropertyMap& p) {
  Collider::ReadProperties(p);
  size_ = p.GetVector3("size", size_);
}

convex::Shape SphereCollider::WorldShape() const {
  const Transform& t = *GetTransform();
  const Vector3 s = AbsScale(t);
  return convex::Sphere(t.TransformPoint(GetCenter()), radius_ * std::max({s.x, s.y, s.z}));
}

void SphereCollider::ReadProperties(const PropertyMap& p) {
  Collider::ReadProperties(p);
  radius_ = p.GetFloat("radius", radius_);
}

// With radius 0.5, height 2, direction 1 and scale (1, 2, 3), the radius becomes 0.5 x 3 = 1.5 and
// the half height 2 x 2 x 0.5 = 2, which leaves a half segment of 0.5. A negative half segment is
// raised to 0 by convex::Capsule, giving a sphere.
convex::Shape CapsuleCollider::WorldShape() const {
  const Transform& t = *GetTransform();
  const Vector3 s = AbsScale(t);
  const float along[] = {s.x, s.y, s.z};
  const float across = direction_ == 0 ? std::max(s.y, s.z) : direction_ == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const Vector3 axes[] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};
  const float radius = radius_ * across;
  const float halfHeight = height_ * along[direction_] * 0.5f;
  return convex::Capsule(t.TransformPoint(GetCenter()), t.Rotation() * axes[direction_], halfHeight - radius, radius);
}

void CapsuleCollider::ReadProperties(const PropertyMap& p) {
  Collider::ReadProperties(p);
  radius_ = p.GetFloat("radius", radius_);
  height_ = p.GetFloat("height", height_);
  // Goes through the setter because WorldShape indexes its arrays with direction_, which must stay
  // within 0..2.
  SetDirection(p.GetInt("direction", direction_));
}

}  // namespace engine
