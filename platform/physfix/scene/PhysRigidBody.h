#pragma once
// PhysRigidBody: makes its scene object's deterministic colliders one moving body (dynamic, or
// kinematic). Settings live here until the body joins a world, then in the world state, and come
// back when it leaves. Velocities and forces exist only in a world: before that they read zero and
// writes are dropped. Disabling the component takes the body out of the steps until enabled again.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysBodyState.h"
#include "platform/physfix/PhysId.h"
#include "platform/physfix/scene/PhysWorldLink.h"

namespace physfix {

class PhysRigidBody : public engine::Behaviour {
 public:
  PhysRigidBody() noexcept : link_(DynamicDef()) {}

  [[nodiscard]] PhysFixed Mass() const noexcept { return Current().mass; }
  void SetMass(PhysFixed mass);
  [[nodiscard]] PhysFixed Drag() const noexcept { return Current().drag; }
  void SetDrag(PhysFixed drag);
  [[nodiscard]] PhysFixed AngularDrag() const noexcept { return Current().angularDrag; }
  void SetAngularDrag(PhysFixed angularDrag);
  [[nodiscard]] bool UseGravity() const noexcept { return Current().useGravity; }
  void SetUseGravity(bool useGravity);
  [[nodiscard]] bool IsKinematic() const noexcept { return Current().motion == PhysMotion::Kinematic; }
  void SetKinematic(bool kinematic);
  [[nodiscard]] PhysInterpolation Interpolation() const noexcept { return Current().interpolation; }
  void SetInterpolation(PhysInterpolation interpolation);
  // PhysConstraints flags.
  [[nodiscard]] std::uint8_t Constraints() const noexcept { return Current().constraints; }
  void SetConstraints(std::uint8_t constraints);

  [[nodiscard]] PhysVector3 Velocity() const noexcept;
  void SetVelocity(const PhysVector3& velocity) noexcept;
  // Radians per second.
  [[nodiscard]] PhysVector3 AngularVelocity() const noexcept;
  void SetAngularVelocity(const PhysVector3& angularVelocity) noexcept;
  [[nodiscard]] PhysVector3 Position() const noexcept { return Current().position; }
  // A force over the next step (newtons).
  void AddForce(const PhysVector3& force) noexcept;

  [[nodiscard]] PhysBodyId Id() const noexcept { return link_.GetId(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysWorldManager;
  [[nodiscard]] static PhysBodyDef DynamicDef() noexcept {
    PhysBodyDef def;
    def.motion = PhysMotion::Dynamic;
    return def;
  }
  [[nodiscard]] PhysBodyState* State() const noexcept { return link_.Resolve(); }
  [[nodiscard]] PhysBodyDef Current() const noexcept { return link_.Current(); }

  PhysWorldLink<PhysBodyDef, PhysBodyState, PhysBodyId> link_;
};

}  // namespace physfix
