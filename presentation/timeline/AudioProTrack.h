#pragma once
// Plays an item of the audio controller, named after the clip's audio clip, while the clip plays.
#include <memory>
#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class AudioProTrackAsset final : public timeline::ClipAsset {
 public:
  std::shared_ptr<engine::AudioClip> clip;  // only its name is used, as the item id

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class AudioProTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  std::string audioName;

  void OnBehaviourPlay() override;
  void OnBehaviourPause() override { Stop(); }
  void OnGraphStop() override { Stop(); }

 private:
  void Stop();
};

class AudioProTrack final : public timeline::Track<AudioProTrackAsset> {
 public:
  using Track::Track;
};

}  // namespace Presentation
