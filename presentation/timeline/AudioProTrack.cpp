/*
 * Starts and stops a sound by name through the global audio controller, doing nothing when there
 * is no controller instance.
 */
#include "presentation/timeline/AudioProTrack.h"

#include "framework/sound/AudioController.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> AudioProTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<AudioProTrackBehaviour>();
  if (clip) behaviour->audioName = clip->GetName();
  return behaviour;
}

void AudioProTrackBehaviour::OnBehaviourPlay() {
  if (auto* audio = Corvane::AudioController::Instance()) (void)audio->Play(audioName);
}

// Runs at clip pause and again at graph stop, so one playback can request the stop twice.
void AudioProTrackBehaviour::Stop() {
  if (auto* audio = Corvane::AudioController::Instance()) audio->Stop(audioName);
}

}  // namespace Presentation
