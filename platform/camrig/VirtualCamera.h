#pragma once
// A camera of the rig: a behaviour component on its own scene object that works out, every frame
// the brain updates it, where a real camera would be and where it would look. The brain on the main
// camera films through the live one: the enabled virtual camera (active in the hierarchy) of highest
// priority, the most recently enabled one among equals.
//
// Pose, per update (deltaTime seconds):
//   body  with a follow target: target point + followOffset (world axes); when the target is a
//         TargetGroup, the camera moves out along followOffset until the group's sphere fills
//         groupFramingSize of the view height (never nearer than followOffset). Without a follow
//         target: its own transform's position.
//   aim   with a look-at target: looks at the target point (a group: its centre) + trackedObjectOffset;
//         without one: its own transform's rotation.
//   Both move toward that pose with the rig's damping (Damper.h); 0 is immediate. The first update
//   after the camera is enabled is immediate. The result is written to its own transform.
// A target group with no weighted member counts as no target.
#include <cstdint>

#include "platform/camrig/CameraState.h"
#include "platform/camrig/TargetGroup.h"

namespace camrig {

struct BodySettings {
  engine::Vector3 followOffset{0.0f, 0.0f, -10.0f};
  float damping = 0.0f;           // seconds
  float groupFramingSize = 0.8f;  // 0..1 of the view height
};

struct AimSettings {
  engine::Vector3 trackedObjectOffset;
  float damping = 0.0f;  // seconds
};

class VirtualCamera : public engine::Behaviour {
 public:
  [[nodiscard]] int Priority() const noexcept { return priority_; }
  void SetPriority(int priority) noexcept { priority_ = priority; }
  [[nodiscard]] engine::Transform* Follow() const noexcept { return follow_.Get(); }
  void SetFollow(engine::Transform* target) noexcept { follow_ = target; }
  [[nodiscard]] engine::Transform* LookAt() const noexcept { return lookAt_.Get(); }
  void SetLookAt(engine::Transform* target) noexcept { lookAt_ = target; }

  LensSettings lens;
  BodySettings body;
  AimSettings aim;

  // The pose of the last update.
  [[nodiscard]] const CameraState& State() const noexcept { return state_; }
  void UpdateState(float deltaTime);
  // Enabled and active in the hierarchy, in the order they became so (brain's candidates).
  [[nodiscard]] static const std::vector<VirtualCamera*>& Live() noexcept;
  [[nodiscard]] std::uint64_t ActivationOrder() const noexcept { return activationOrder_; }

  // "priority", "fieldOfView", "nearClipPlane", "farClipPlane", "followOffset", "bodyDamping",
  // "groupFramingSize", "trackedObjectOffset", "aimDamping".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct TargetPoint {
    engine::Vector3 point;
    std::optional<float> groupRadius;
  };
  [[nodiscard]] static std::optional<TargetPoint> PointOf(const engine::Transform* target);

  int priority_ = 10;
  engine::Ref<engine::Transform> follow_;
  engine::Ref<engine::Transform> lookAt_;
  CameraState state_;
  bool snap_ = true;  // the next update places the camera without damping
  std::uint64_t activationOrder_ = 0;
};

}  // namespace camrig
