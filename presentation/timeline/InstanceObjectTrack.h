#pragma once
// Spawns an object while its clip plays: on the first frame step after the clip starts, a copy of
// the template (an empty object without one), placed under a parent found by name (at the authored
// local offsets) or under the bound transform, and named. Destroyed at clip pause and graph stop
// unless isPersistence, in which case it outlives the clip and the timeline.
#include <memory>
#include <string>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class InstanceObjectTrackAsset final : public timeline::ClipAsset {
 public:
  struct Offects {
    engine::Vector3 position;
    engine::Vector3 rotation;  // Euler angles, degrees
  };
  std::string parentObjectName;
  std::string instanceObjectName;
  std::shared_ptr<engine::Prefab> prefab;
  bool isPersistence = false;
  Offects offects;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class InstanceObjectTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  std::string parentObjectName;
  std::string instanceObjectName;
  std::shared_ptr<engine::Prefab> prefab;
  bool isPersistence = false;
  InstanceObjectTrackAsset::Offects offects;
  engine::Ref<engine::GameObject> instanceObj;
  engine::Ref<engine::Transform> bindTran;
  bool fristFrame = true;
  bool toInstance = false;

  void OnGraphStart() override;
  void OnGraphStop() override { Remove(); }
  void OnBehaviourPlay() override { toInstance = true; }
  void OnBehaviourPause() override { Remove(); }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Spawn();
  void Remove();
};

class InstanceObjectTrack final : public timeline::Track<InstanceObjectTrackAsset, engine::Transform> {
 public:
  using Track::Track;
};

}  // namespace Presentation
