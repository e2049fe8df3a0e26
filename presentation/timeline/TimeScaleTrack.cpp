/*
 * One class plays two parts: as a clip behaviour it writes its own scale on play, and as the mixer
 * from CreateMixer it blends its inputs each frame. Both write the same global time scale, so the
 * last call wins.
 */
#include "presentation/timeline/TimeScaleTrack.h"

#include "platform/engine/Time.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> TimeScaleTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<TimeScaleTrackBehviour>();
  behaviour->timeScale = timeScale;
  return behaviour;
}

std::unique_ptr<timeline::PlayableBehaviour> TimeScaleTrack::CreateMixer(const timeline::GraphContext& /*context*/) const {
  return std::make_unique<TimeScaleTrackBehviour>();
}

void TimeScaleTrackBehviour::OnGraphStart() { engine::Time::SetTimeScale(defaultTimeScale); }
void TimeScaleTrackBehviour::OnGraphStop() { engine::Time::SetTimeScale(defaultTimeScale); }
void TimeScaleTrackBehviour::OnBehaviourPlay() { engine::Time::SetTimeScale(timeScale); }
void TimeScaleTrackBehviour::OnBehaviourPause() { engine::Time::SetTimeScale(defaultTimeScale); }

void TimeScaleTrackBehviour::ProcessFrame(const timeline::FrameData& frame, engine::Object* /*binding*/) {
  if (frame.inputs.empty() || frame.localTime <= 0) return;
  float sum = 0;
  // The weights are not normalised: 0.5 of scale 1 and 0.5 of scale 0.2 give 0.6, while 0.5 of
  // scale 1 alone gives 0.5.
  for (const timeline::MixerInput& input : frame.inputs)
    if (const auto* clip = input.As<TimeScaleTrackBehviour>()) sum += input.weight * clip->timeScale;
  if (sum == 0) return;
  timeScale = sum;
  engine::Time::SetTimeScale(sum);
}

}  // namespace Presentation
