#pragma once
// Position, rotation and scale of a GameObject and its place in the hierarchy. Local values are
// relative to the parent; world values are computed through the parent chain, the world matrix once
// until this transform or one above it moves.
// Angles are degrees. Children keep their sibling order.
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Matrix4x4.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  [[nodiscard]] Vector3 LocalPosition() const noexcept { return localPosition_; }
  void SetLocalPosition(Vector3 p) noexcept {
    localPosition_ = p;
    WorldMoved();
  }
  [[nodiscard]] Quaternion LocalRotation() const noexcept { return localRotation_; }
  void SetLocalRotation(Quaternion q) noexcept {
    localRotation_ = Quaternion::Normalize(q);
    WorldMoved();
  }
  [[nodiscard]] Vector3 LocalScale() const noexcept { return localScale_; }
  void SetLocalScale(Vector3 s) noexcept {
    localScale_ = s;
    WorldMoved();
  }
  [[nodiscard]] Vector3 LocalEulerAngles() const noexcept { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) noexcept {
    localRotation_ = Quaternion::Euler(deg);
    WorldMoved();
  }

  [[nodiscard]] Vector3 Position() const noexcept;
  void SetPosition(Vector3 world) noexcept;
  [[nodiscard]] Quaternion Rotation() const noexcept;
  void SetRotation(Quaternion world) noexcept;
  [[nodiscard]] Vector3 EulerAngles() const noexcept { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 deg) noexcept { SetRotation(Quaternion::Euler(deg)); }
  // World scale, exact only without rotated non-uniform scale above.
  [[nodiscard]] Vector3 LossyScale() const noexcept;
  [[nodiscard]] Vector3 Forward() const noexcept { return Rotation() * Vector3::Forward(); }
  [[nodiscard]] Vector3 Right() const noexcept { return Rotation() * Vector3::Right(); }
  [[nodiscard]] Vector3 Up() const noexcept { return Rotation() * Vector3::Up(); }

  [[nodiscard]] Matrix4x4 LocalToWorldMatrix() const noexcept;
  [[nodiscard]] Matrix4x4 WorldToLocalMatrix() const noexcept { return LocalToWorldMatrix().Inverse(); }
  // Points: position, rotation and scale. Directions: rotation only. Vectors: rotation and scale.
  [[nodiscard]] Vector3 TransformPoint(Vector3 p) const noexcept { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 p) const noexcept { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
  [[nodiscard]] Vector3 TransformDirection(Vector3 d) const noexcept { return Rotation() * d; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 d) const noexcept {
    return Quaternion::Inverse(Rotation()) * d;
  }
  [[nodiscard]] Vector3 TransformVector(Vector3 v) const noexcept { return LocalToWorldMatrix().MultiplyVector(v); }
  [[nodiscard]] Vector3 InverseTransformVector(Vector3 v) const noexcept {
    return WorldToLocalMatrix().MultiplyVector(v);
  }

  void Translate(Vector3 offset, Space relativeTo = Space::Self) noexcept;
  void Rotate(Vector3 eulerDeg, Space relativeTo = Space::Self) noexcept;
  void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self) noexcept;
  void RotateAround(Vector3 point, Vector3 axis, float angleDeg) noexcept;
  // Turns Forward() toward the world point, Up() as close to worldUp as possible.
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up()) noexcept;

  [[nodiscard]] Transform* Parent() const noexcept { return parent_; }
  // Reparents (null: to the root of this object's scene). worldPositionStays keeps the world
  // position, rotation and (approximately) scale; otherwise the local values are kept. The old and
  // the new parent's behaviours get OnTransformChildrenChanged, in that order.
  // Refused (logged) when the new parent is this transform or one of its descendants.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] Transform* Root() noexcept;
  [[nodiscard]] int ChildCount() const noexcept { return static_cast<int>(children_.size()); }
  // Null for an index out of range.
  [[nodiscard]] Transform* GetChild(int index) const noexcept;
  [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return children_; }
  // Descendant by a path of child names separated by "/" ("" is this transform); inactive
  // children included; null when missing.
  [[nodiscard]] Transform* Find(std::string_view path) const noexcept;
  [[nodiscard]] bool IsChildOf(const Transform* ancestor) const noexcept;  // true for itself too
  [[nodiscard]] int GetSiblingIndex() const noexcept;
  // Runs the parent's OnTransformChildrenChanged when the order changes.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void DetachChildren();

 private:
  friend class Engine;
  friend class GameObject;
  void Unlink() noexcept;
  // Forgets the world matrix of this transform and of every one below it.
  void WorldMoved() noexcept;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::One();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 world_;
  mutable bool worldKnown_ = false;  // only while the parent's is known too
};

}  // namespace engine

// GameObject needs both Component and Transform complete.
#include "platform/engine/GameObject.h"
