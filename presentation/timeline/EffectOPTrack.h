#pragma once
// Switches off the bound role's skill effects when its clip ends (clip pause and graph stop): the
// role controller's current effect and fire effect, the local player's controller taken first.
// The three authored flags are carried but not consulted.
#include "platform/engine/GameObject.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class EffectOPTrackAsset final : public timeline::ClipAsset {
 public:
  bool footRunEffect = false, jumpEffect = false, toGroundEffect = false;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class EffectOPTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  bool footRunEffect = false, jumpEffect = false, toGroundEffect = false;
  engine::Ref<engine::GameObject> ctrlObj;
  bool fristFrame = true;
  bool toSet = false;

  void OnGraphStart() override;
  void OnGraphStop() override { Recover(); }
  void OnBehaviourPlay() override { toSet = true; }
  void OnBehaviourPause() override { Recover(); }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Recover();
};

class EffectOPTrack final : public timeline::Track<EffectOPTrackAsset, engine::GameObject> {
 public:
  using Track::Track;
};

}  // namespace Presentation
