#pragma once
// Shows named objects while its clip plays: the objects are found on the first frame step (under
// the bound transform, inactive ones included, else by a scene-wide search), made active on every
// frame step inside the clip and inactive at clip pause and graph stop. The authored isActive is
// carried but not consulted.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class ActiveGameObjectTrackAsset final : public timeline::ClipAsset {
 public:
  struct ActiveGameObjectConf {
    std::string gameObjectName;
    bool isActive = true;
  };
  std::vector<ActiveGameObjectConf> activeGameObjectConfList;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class ActiveGameObjectTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  std::vector<ActiveGameObjectTrackAsset::ActiveGameObjectConf> activeGameObjectConfList;
  bool firstFrame = true;
  bool show = false;
  engine::Ref<engine::Transform> valuationTran;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> valuationObjectList;

  void OnGraphStart() override;
  void OnGraphStop() override { Hide(); }
  void OnBehaviourPlay() override { show = true; }
  void OnBehaviourPause() override { Hide(); }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Hide();
  void Apply();
};

class ActiveGameObjectTrack final : public timeline::Track<ActiveGameObjectTrackAsset, engine::Transform> {
 public:
  using Track::Track;
};

}  // namespace Presentation
