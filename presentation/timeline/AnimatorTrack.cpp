/*
 * Drives one animator bool from clip state: ProcessFrame writes the flag on each step, and Release
 * forces it false.
 */
#include "presentation/timeline/AnimatorTrack.h"

namespace Presentation {

std::unique_ptr<timeline::PlayableBehaviour> AnimatorTrackAsset::CreateBehaviour(
    const timeline::GraphContext& /*context*/) const {
  auto behaviour = std::make_unique<AnimatorTrackBehaviour>();
  if (animationClip) behaviour->animationClipName = animationClip->GetName();
  return behaviour;
}

void AnimatorTrackBehaviour::OnGraphStart() {
  play = false;
  fristFrame = true;
}

void AnimatorTrackBehaviour::ProcessFrame(const timeline::FrameData& /*frame*/, engine::Object* binding) {
  if (fristFrame) {
    fristFrame = false;
    // The binding is read once per graph, so rebinding during play has no effect until
    // OnGraphStart sets the flag again.
    animator = dynamic_cast<engine::Animator*>(binding);
  }
  if (engine::Animator* a = animator.Get()) a->SetBool(animationClipName, play);
}

void AnimatorTrackBehaviour::Release() {
  play = false;
  if (engine::Animator* a = animator.Get()) a->SetBool(animationClipName, false);
}

}  // namespace Presentation
