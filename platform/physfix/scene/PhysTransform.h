#pragma once
// PhysTransform: the deterministic pose of a scene object. While the object has a body in a world
// the pose is the body's (reads and writes go to the world state); otherwise the component keeps
// it. Every write, and every step that moves the body, copies the pose to the engine transform as
// floats for presentation; nothing reads floats back except Initialize. Main thread only.
#include "platform/engine/Component.h"
#include "platform/physfix/PhysBodyState.h"
#include "platform/physfix/PhysId.h"

namespace physfix {

class PhysWorldManager;

class PhysTransform : public engine::Component {
 public:
  [[nodiscard]] PhysVector3 Position() const noexcept;
  void SetPosition(const PhysVector3& position);
  [[nodiscard]] PhysQuaternion Rotation() const noexcept;
  void SetRotation(const PhysQuaternion& rotation);
  [[nodiscard]] PhysVector3 Forward() const noexcept { return Rotation() * PhysVector3::kForward; }
  [[nodiscard]] PhysVector3 EulerAngles() const noexcept { return Rotation().EulerAngles(); }
  // Scale the bridge records (shapes are sized by their own fields, never by this).
  [[nodiscard]] const PhysVector3& LocalScale() const noexcept { return scale_; }
  void SetLocalScale(const PhysVector3& scale) noexcept { scale_ = scale; }

  // Takes the engine transform's world pose, converted from floats at this edge.
  void Initialize();
  // Writes the pose to the engine transform.
  void SyncToEngine() const;

  [[nodiscard]] PhysBodyId BodyId() const noexcept { return body_; }

 private:
  friend class PhysWorldManager;
  void Attach(PhysWorldManager* manager, PhysBodyId body) noexcept;
  void Detach() noexcept;
  // The body's pose field while in a world, else the component's own.
  template <class T>
  [[nodiscard]] T Pose(T PhysBodyState::*field, const T& own) const noexcept;
  template <class T>
  void SetPose(T PhysBodyState::*field, T& own, const T& value);

  PhysWorldManager* manager_ = nullptr;
  PhysBodyId body_;
  PhysVector3 position_;
  PhysQuaternion rotation_;
  PhysVector3 scale_ = PhysVector3::kOne;
};

}  // namespace physfix
