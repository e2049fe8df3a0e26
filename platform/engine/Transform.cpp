/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from the
 * parent chain. World setters convert into the parent's space, store the local result and call
 * WorldMoved, which drops cached matrices down the subtree; LocalToWorldMatrix rebuilds them on
 * demand. SetParent and Unlink keep parent_ and the parent's children_ in step, and SetParent
 * notifies the engine only once both are settled.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HierarchyVersion.h"

namespace engine {

Transform::~Transform() = default;

Transform* Component::GetTransform() const noexcept { return gameObject_ ? gameObject_->GetTransform() : nullptr; }

const std::string& Component::GetTag() const noexcept { return gameObject_->GetTag(); }

// Goes through the parent's matrix, not this one's: under an unrotated parent at (10,0,0) with
// scale 2, local (1,0,0) gives (12,0,0).
Vector3 Transform::Position() const noexcept {
  return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 world) noexcept {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  WorldMoved();
}

Quaternion Transform::Rotation() const noexcept {
  return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion world) noexcept {
  // World is parent * local, so local is inverse(parent) * world. Normalizing keeps rounding from
  // building up over repeated turns.
  localRotation_ = Quaternion::Normalize(parent_ ? Quaternion::Inverse(parent_->Rotation()) * world : world);
  WorldMoved();
}

Vector3 Transform::LossyScale() const noexcept {
  return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const noexcept {
  if (!worldKnown_) {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    // The recursion fills the parent's cache before this one is marked known, which is the rule
    // WorldMoved relies on to stop early.
    world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
    worldKnown_ = true;
  }
  return world_;
}

void Transform::WorldMoved() noexcept {
  // A known matrix has its parent's known, so below one that is not known none is: stop there.
  if (!worldKnown_) return;
  worldKnown_ = false;
  for (Transform* child : children_) child->WorldMoved();
}

void Transform::Translate(Vector3 offset, Space relativeTo) noexcept {
  SetPosition(Position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vector3 eulerDeg, Space relativeTo) noexcept {
  const Quaternion q = Quaternion::Euler(eulerDeg);
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * q);
  } else {
    const Quaternion world = Rotation();
    // Algebraically q * world, a turn about the world axes.
    SetRotation(world * (Quaternion::Inverse(world) * q * world));
  }
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) noexcept {
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angleDeg, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angleDeg, axis) * Rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) noexcept {
  const Quaternion q = Quaternion::AngleAxis(angleDeg, axis);
  // Turns the offset from the point: 180 degrees about y around (1,0,0) takes (3,0,0) to (-1,0,0).
  SetPosition(point + q * (Position() - point));
  SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) noexcept {
  const Vector3 forward = worldPoint - Position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (forward.SqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(this)) {
    spdlog::error("cannot parent \"{}\" under itself or its descendant \"{}\"", GetGameObject()->GetName(),
                  parent->GetGameObject()->GetName());
    return;
  }
  // Read before Unlink, since afterwards these would be computed without the old parent.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  const int oldScene = GetGameObject()->GetScene().handle;
  Transform* oldParent = parent_;
  Unlink();
  parent_ = parent;
  // Unlink returns early for a root, so the version is bumped here too.
  BumpHierarchyVersion();
  if (parent) {
    parent->children_.push_back(this);
  } else {
    GetGameObject()->sceneHandle_ = oldScene;
  }
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const Vector3 parentScale = parent ? parent->LossyScale() : Vector3::One();
    // World scale 6 under a parent scale of 2 gives local 3; under 0 the world value is kept as
    // the local one.
    const auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
    localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)};
  }
  // A root that gains a parent while keeping its local values has not dropped its matrix yet. This
  // must precede the notifications below, so that they see the new world values.
  WorldMoved();
  Engine& engine = Engine::Current();
  engine.OnHierarchyActiveChanged(*GetGameObject());
  if (oldParent) engine.OnChildrenChanged(*oldParent);
  if (parent) engine.OnChildrenChanged(*parent);
}

void Transform::Unlink() noexcept {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  WorldMoved();
  BumpHierarchyVersion();
}

Transform* Transform::Root() noexcept {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const noexcept {
  return index >= 0 && index < ChildCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// Walks one name per pass: "a/b" finds child "a", then looks for "b" below it. Among siblings of
// equal name only the first is followed, with no return to the others. A trailing slash is
// ignored, while a leading one asks for a child with an empty name.
Transform* Transform::Find(std::string_view path) const noexcept {
  const Transform* t = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : t->children_) {
      if (child->GetGameObject()->GetName() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const noexcept {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is the final position, counted with this transform already removed: moving A to 1 in
// [A,B,C] gives [B,A,C]. Values out of range are clamped to the ends, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  const int before = GetSiblingIndex();
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
  if (static_cast<int>(at) != before) Engine::Current().OnChildrenChanged(*parent_);
}

// Each SetParent call removes the last entry from children_, which moves the loop on. World
// placement is kept, and this transform is reported as changed once per child.
void Transform::DetachChildren() {
  while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
