/*
 * Plays named animations on an object's armature and reports the end of a one-shot play through
 * onComplete. At most one listener is held on the armature at a time, tracked by listening_, where
 * 0 means none.
 */
#include "framework/animation/AnimOperator.h"

namespace Corvane {

AnimOperatorArmature::AnimOperatorArmature(engine::GameObject* go)
    : AnimOperator(go), armature(go != nullptr ? go->GetComponent<skeletal2d::ArmatureComponent>() : nullptr) {}

AnimOperatorArmature::~AnimOperatorArmature() { StopListening(); }

void AnimOperatorArmature::Play(const std::string& name, bool isLoop) {
  if (!armature) return;
  // Two one-shot plays in a row share the listener already added.
  if (!isLoop && listening_ == 0) {
    listening_ = armature->complete.Add([this](const std::string&) {
      // Stop listening first: onComplete may drop this operator.
      StopListening();
      // The copy outlives this operator if the call destroys it, as AnimationManager::ChangeAnim's
      // callback does.
      if (const std::function<void()> done = onComplete) done();
    });
  }
  armature->FadeIn(name, -1.0f, isLoop ? -1 : 1, 0, {}, skeletal2d::AnimationFadeOutMode::SameLayerAndGroup);
}

void AnimOperatorArmature::Stop() {
  if (armature) armature->StopAll();
}

void AnimOperatorArmature::StopListening() {
  if (listening_ != 0 && armature) armature->complete.Remove(listening_);
  listening_ = 0;
}

}  // namespace Corvane
