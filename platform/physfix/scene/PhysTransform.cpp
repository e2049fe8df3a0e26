/*
 * Reads and writes of the pose are routed by member pointer to the body while one resolves, and to
 * the component's own fields otherwise. Each write then pushes the whole pose to the engine
 * transform. The manager attaches the component when it creates the body and detaches it before
 * destroying that body.
 */
#include "platform/physfix/scene/PhysTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/physfix/scene/PhysEngineConversions.h"
#include "platform/physfix/scene/PhysWorldManager.h"

namespace physfix {
namespace {

PhysBodyState* BodyOf(PhysWorldManager* manager, PhysBodyId id) noexcept { return manager ? manager->World().Body(id) : nullptr; }

}  // namespace

template <class T>
T PhysTransform::Pose(T PhysBodyState::*field, const T& own) const noexcept {
  // The body is looked up by id on every call, so no pointer into the world state is held between
  // calls.
  const PhysBodyState* body = BodyOf(manager_, body_);
  return body ? body->*field : own;
}

template <class T>
void PhysTransform::SetPose(T PhysBodyState::*field, T& own, const T& value) {
  PhysBodyState* body = BodyOf(manager_, body_);
  (body ? body->*field : own) = value;
  SyncToEngine();
}

PhysVector3 PhysTransform::Position() const noexcept { return Pose(&PhysBodyState::position, position_); }
void PhysTransform::SetPosition(const PhysVector3& position) { SetPose(&PhysBodyState::position, position_, position); }
PhysQuaternion PhysTransform::Rotation() const noexcept { return Pose(&PhysBodyState::rotation, rotation_); }
void PhysTransform::SetRotation(const PhysQuaternion& rotation) { SetPose(&PhysBodyState::rotation, rotation_, rotation); }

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
  // Both reads must come before manager_ is cleared, since they reach the body through it;
  // afterwards they would return the old own fields.
  position_ = Position();
  rotation_ = Rotation();
  manager_ = nullptr;
  body_ = {};
}

}  // namespace physfix
