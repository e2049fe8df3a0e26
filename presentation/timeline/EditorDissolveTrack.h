#pragma once
// Swaps the look of the bound renderer's shared material while the clip plays (so every user of
// that material changes with it): the torso texture, the rim normal map and the rim power (-1:
// left as it is). The values found on the first frame step come back at clip pause and graph stop.
#include <memory>

#include "platform/engine/rendering/Renderer.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class EditorDissolveTrackAsset final : public timeline::ClipAsset {
 public:
  std::shared_ptr<engine::Texture> textrue;
  std::shared_ptr<engine::Texture> rimNormalMap;
  float rimPower = 0;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class EditorDissolveTracBehaviour final : public timeline::PlayableBehaviour {
 public:
  static constexpr const char* kTexture = "_vemik_traditional__default__torso__color";
  static constexpr const char* kRimNormalMap = "_RimNormalMap";
  static constexpr const char* kRimPower = "_RimPower";

  std::shared_ptr<engine::Texture> textrue, rimNormalMap;
  float rimPower = -1;
  std::shared_ptr<engine::Texture> lastTextrue, lastRimNormalMap;
  float lastRimPower = 0;
  std::shared_ptr<engine::Material> material;
  bool fristFrame = true;
  bool toChange = false;

  void OnGraphStart() override;
  void OnGraphStop() override { Restore(); }
  void OnBehaviourPlay() override { toChange = true; }
  void OnBehaviourPause() override;
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Restore();
};

class EditorDissolveTrack final : public timeline::Track<EditorDissolveTrackAsset, engine::Renderer> {
 public:
  using Track::Track;
};

}  // namespace Presentation
