#include "platform/physfix/scene/PhysTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {
namespace {

PhysBodyState* BodyOf(PhysWorldManager* manager, PhysBodyId id) noexcept { return manager ? manager->World().Body(id) : nullptr; }

}  // namespace

PhysVector3 PhysTransform::Position() const noexcept {
  const PhysBodyState* body = BodyOf(manager_, body_);
  return body ? body->position : position_;
}

void PhysTransform::SetPosition(const PhysVector3& position) {
  PhysBodyState* body = BodyOf(manager_, body_);
  (body ? body->position : position_) = position;
  SyncToEngine();
}

PhysQuaternion PhysTransform::Rotation() const noexcept {
  const PhysBodyState* body = BodyOf(manager_, body_);
  return body ? body->rotation : rotation_;
}

void PhysTransform::SetRotation(const PhysQuaternion& rotation) {
  PhysBodyState* body = BodyOf(manager_, body_);
  (body ? body->rotation : rotation_) = rotation;
  SyncToEngine();
}

void PhysTransform::Initialize() {
  const engine::Transform* transform = GetTransform();
  SetPosition(FromEngine(transform->Position()));
  SetRotation(FromEngine(transform->Rotation()).Normalized());
}

void PhysTransform::SyncToEngine() const {
  engine::Transform* transform = GetTransform();
  transform->SetPosition(ToEngine(Position()));
  transform->SetRotation(ToEngine(Rotation()));
}

void PhysTransform::Attach(PhysWorldManager* manager, PhysBodyId body) noexcept {
  manager_ = manager;
  body_ = body;
}

void PhysTransform::Detach() noexcept {
  position_ = Position();
  rotation_ = Rotation();
  manager_ = nullptr;
  body_ = {};
}

}  // namespace physfix
