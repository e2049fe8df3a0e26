/*
 * The asset holds the authored clip, and the behaviour made from it keeps just the name. Starting
 * the clip merely raises a flag, which the next ProcessFrame writes to the animator; pause and
 * graph stop write false at once.
 */
#pragma once
// Holds an animator bool, named after the clip's animation clip, true while the clip plays.
#include <memory>
#include <string>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/Animator.h"
#include "platform/timeline/TrackAsset.h"

namespace Presentation {

class AnimatorTrackAsset final : public timeline::ClipAsset {
 public:
  std::shared_ptr<engine::AnimationClip> animationClip;  // only its name is used

  [[nodiscard]] std::unique_ptr<timeline::PlayableBehaviour> CreateBehaviour(
      const timeline::GraphContext& context) const override;
};

class AnimatorTrackBehaviour final : public timeline::PlayableBehaviour {
 public:
  // Stays empty when the asset has no animation clip.
  std::string animationClipName;
  bool play = false;
  bool fristFrame = true;
  // Empty until the first frame step, so a Release before then touches no animator.
  engine::Ref<engine::Animator> animator;

  void OnGraphStart() override;
  void OnGraphStop() override { Release(); }
  void OnBehaviourPlay() override { play = true; }
  void OnBehaviourPause() override { Release(); }
  void ProcessFrame(const timeline::FrameData& frame, engine::Object* binding) override;

 private:
  void Release();
};

class AnimatorTrack final : public timeline::Track<AnimatorTrackAsset, engine::Animator> {
 public:
  using Track::Track;
};

}  // namespace Presentation
