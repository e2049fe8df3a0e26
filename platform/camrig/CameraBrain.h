#pragma once
// The rig's brain on the main camera: every late frame update it updates the live virtual cameras
// (VirtualCamera.h), picks the one to film through and moves its own transform to that camera's
// pose. When the live camera changes it blends from the previous one by the default blend: the
// outgoing camera keeps its last pose while it is no longer updated, and a change in the middle of
// a blend starts the new blend from the pose the brain had at that moment. Without any live camera
// the brain keeps its last pose. The lens of the output is kept as state (CurrentState).
// Driven by the scaled frame time.
#include <optional>
#include <string>

#include "platform/camrig/CameraBlend.h"
#include "platform/camrig/VirtualCamera.h"

namespace camrig {

class CameraBrain : public engine::Behaviour {
 public:
  struct Blend {
    engine::Ref<VirtualCamera> from;  // null when it started in the middle of another blend
    CameraState fromState;
    CameraBlendDefinition definition;
    float elapsed = 0.0f;
  };

  CameraBlendDefinition defaultBlend;

  [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const noexcept { return active_.Get(); }
  [[nodiscard]] bool IsBlending() const noexcept { return blend_.has_value(); }
  [[nodiscard]] const std::optional<Blend>& ActiveBlend() const noexcept { return blend_; }
  // The pose and lens the main camera films with.
  [[nodiscard]] const CameraState& CurrentState() const noexcept { return output_; }

  // One update by `deltaTime` seconds (LateUpdate calls it with the frame time).
  void ManualUpdate(float deltaTime);

  // "defaultBlendStyle" (0 cut .. 6 linear), "defaultBlendTime".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void LateUpdate() override;

 private:
  [[nodiscard]] static VirtualCamera* ChooseLive();

  engine::Ref<VirtualCamera> active_;
  std::optional<Blend> blend_;
  CameraState output_;
  bool hasOutput_ = false;
};

}  // namespace camrig
