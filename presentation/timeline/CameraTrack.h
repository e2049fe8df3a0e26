#pragma once
// The camera's look while the clip plays (clear mode, background, culled layers), put back when it
// ends: saved and applied on the first frame step after graph start, re-applied at a later clip
// play, restored at clip pause and graph stop.
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class CameraTrackAsset final : public timeline::ClipAsset {
 public:
  engine::CameraClearFlags clearFlags = engine::CameraClearFlags::Skybox;
  engine::Color background = engine::Color::Black();
  std::vector<std::string> cullingMaskLayerName;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class CameraTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  engine::CameraClearFlags clearFlags = engine::CameraClearFlags::Skybox;
  std::vector<std::string> cullingMask;
  engine::Color background = engine::Color::Black();
  engine::Ref<engine::Camera> camera;
  engine::CameraClearFlags lastClearFlags = engine::CameraClearFlags::Skybox;
  engine::Color lastBackground;
  int lastCullingMask = 0;
  bool fristFrame = true;

  void OnBehaviourPlay() override;
  void OnBehaviourPause() override { Restore(); }
  void OnGraphStop() override;
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;
  // The bit mask of the layers named in cullingMask.
  [[nodiscard]] int StructureLayerMaskValue() const;

 private:
  void Apply();
  void Restore();
};

class CameraTrack final : public timeline::Track<CameraTrackAsset, engine::Camera> {
 public:
  using Track::Track;
};

}  // namespace Presentation
