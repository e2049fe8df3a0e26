#pragma once
// Rebinds tracks of its own timeline, when its clip starts, to objects found by name, so one
// authored timeline plays on whichever heroes and props the match has. Objects are looked up on
// the first frame step after graph start (under the track's own bound transform, else scene-wide);
// the rebinding runs on the first frame step after each clip play, later entries for a track
// overriding earlier ones. The new bindings stay after the clip and the graph end.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class DynamicBindingTrackAsset final : public timeline::ClipAsset {
 public:
  enum class Type : std::int32_t {
    Animator = 0,
    GameObject = 1,
    Transform = 2,
    Camera = 3,
    MeshRenderer = 4
  };
  struct BindConf {
    std::string bindTrackName;
    Type bindObjectType = Type::Animator;
    std::string bindObjectName;
  };
  std::vector<BindConf> bindConfList;

  // The component of that kind on `obj` (added when it has none), or its transform; null for any
  // other kind.
  [[nodiscard]] static engine::Component* CastTo(engine::GameObject* obj, Type type);

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class DynamicBindingTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  std::vector<DynamicBindingTrackAsset::BindConf> bindConfList;
  engine::Ref<timeline::TimelineDirector> timelineDirector;
  bool firstFrame = true;
  bool toBind = false;
  std::map<std::string, const timeline::TrackAsset*, std::less<>> bindingDict;
  engine::Ref<engine::Transform> bindTran;
  std::optional<std::vector<engine::Ref<engine::GameObject>>> bindObjectList;

  void OnGraphStart() override;
  void OnBehaviourPlay() override { toBind = true; }
  void OnBehaviourPause() override { toBind = false; }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Bind();
};

class DynamicBindingTrack final : public timeline::Track<DynamicBindingTrackAsset, engine::Transform> {
 public:
  using Track::Track;
};

}  // namespace Presentation
