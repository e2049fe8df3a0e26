#pragma once
// Carries the objects bound to "child" tracks on the object bound to a "parent" track while its clip
// plays, at authored offsets, and puts them back under their old parents at their old local poses
// when it ends. A child track named "Human" is a character: its character controller is off while
// carried. Parents and local poses are saved once, at the behaviour's first frame step; the
// attachment runs one frame step after each clip play (never at the first frame step).
//
// Carried children get the rotation of the Euler angles (q.x + offset.x, q.y + offset.y, q.z +
// offset.z), q being the parent's rotation quaternion: authored timelines are tuned to this, so it
// stays as it is.
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/timeline/TimelineDirector.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class TransformTrackAsset final : public timeline::ClipAsset {
 public:
  enum class Type : std::int32_t { Animator = 0, GameObject = 1, Transform = 2, Camera = 3 };
  enum class TargetType : std::int32_t { This = 0, Other = 1 };
  struct Offects {
    engine::Vector3 position;
    engine::Vector3 rotation;  // Euler angles, degrees
  };
  struct TrackBindType {
    std::string trackName;
    Type bindType = Type::Animator;
    Offects offects;
  };
  struct ParentTargetAttr {
    TargetType type = TargetType::This;
    TrackBindType transformAttr;
  };
  struct TransformEditor {
    ParentTargetAttr parentTargetAttr;
    TrackBindType transformParentAttr{"TransformEditor", Type::Transform, {}};
    std::vector<TrackBindType> transformChildAttr;
  };
  std::vector<TransformEditor> transformEditor;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class TransformTrackBehivour final : public timeline::PlayableBehaviour {
 public:
  using Type = TransformTrackAsset::Type;
  struct TransformSave {
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
  };

  engine::Ref<timeline::TimelineDirector> timelineDirector;
  std::map<std::string, Type, std::less<>> childTransformTrackAttrDict;
  std::map<std::string, TransformTrackAsset::Offects, std::less<>> childTransformTrackOffectsDict;
  std::vector<TransformTrackAsset::TransformEditor> transformEditor;
  bool execute = false;
  bool remove = false;
  bool firstFrame = true;
  std::map<std::string, const timeline::TrackAsset*, std::less<>> bindingDict;
  std::map<std::string, engine::Ref<engine::Transform>, std::less<>> lastFatherTranDict;
  std::map<std::string, TransformSave, std::less<>> lastLocalPositionDict;

  // The transform of a bound object by its kind; null for another kind or a mismatch.
  [[nodiscard]] static engine::Transform* CastToTransform(engine::Object* obj, Type type);
  void Recovery();

  void OnGraphStart() override;
  void OnGraphStop() override;
  void OnBehaviourPlay() override;
  void OnBehaviourPause() override;
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  // The object the director binds to the timeline's track of that name; null when none.
  [[nodiscard]] engine::Object* Bound(std::string_view trackName) const;
  [[nodiscard]] bool HasOutput(std::string_view trackName) const;
  void Attach();
};

class TransformTrack final : public timeline::Track<TransformTrackAsset> {
 public:
  using Track::Track;
};

}  // namespace Presentation
