/*
 * Builds the behaviour behind a control clip: it saves the target's active flag at graph start,
 * switches the target on at play and writes the saved flag back at pause and stop. With no target,
 * the callbacks do nothing.
 */
#include "platform/timeline/ControlTrack.h"

#include "platform/timeline/TimelineDirector.h"

namespace timeline {

namespace {

class ActivationControlPlayable final : public PlayableBehaviour {
 public:
  explicit ActivationControlPlayable(engine::GameObject* target) : target_(target) {}

  void OnGraphStart() override {
    if (target_) wasActive_ = target_->ActiveSelf();
  }
  void OnBehaviourPlay() override {
    if (target_) target_->SetActive(true);
  }
  void OnBehaviourPause() override { Revert(); }
  // Covers a graph stopped in mid-clip; after a pause it just writes the same flag again.
  void OnGraphStop() override { Revert(); }

 private:
  void Revert() {
    if (target_) target_->SetActive(wasActive_);
  }

  engine::Ref<engine::GameObject> target_;
  bool wasActive_ = false;
};

}  // namespace

std::unique_ptr<PlayableBehaviour> ControlPlayableAsset::CreateBehaviour(const GraphContext& context) const {
  return std::make_unique<ActivationControlPlayable>(sourceGameObject.Resolve(context.director));
}

}  // namespace timeline
