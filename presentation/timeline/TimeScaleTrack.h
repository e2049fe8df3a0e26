#pragma once
// Drives the global time scale: each clip sets its own scale when it plays, and the track's mixer
// sets the weighted sum of its active clips' scales every frame (left alone while the sum is 0).
// Graph start, graph stop and clip pause put back the default scale of 1.
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class TimeScaleTrackAsset final : public timeline::ClipAsset {
 public:
  float timeScale = 1;

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

// Both the clip behaviour and the track's mixer.
class TimeScaleTrackBehviour final : public timeline::PlayableBehaviour {
 public:
  float defaultTimeScale = 1;
  float timeScale = 0;

  void OnGraphStart() override;
  void OnGraphStop() override;
  void OnBehaviourPlay() override;
  void OnBehaviourPause() override;
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;
};

class TimeScaleTrack final : public timeline::Track<TimeScaleTrackAsset> {
 public:
  using Track::Track;
  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateMixer(
      const timeline::GraphContext& context) const override;
};

// A track type without clips or behaviour.
class NoneTrack final : public timeline::TrackAsset {
 public:
  explicit NoneTrack(std::string name) : TrackAsset(std::move(name)) {}
};

}  // namespace Presentation
