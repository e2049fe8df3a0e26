#pragma once
// A 2D skeleton drawn as a UI element, headless: its skeleton data and the animation state that
// poses it (AnimationState.h), advanced in its Update by the scaled frame time times its own time
// scale. What it would draw is the current entry of each track.
#include <memory>

#include "platform/skeletal2d/AnimationState.h"
#include "platform/ui/Graphic.h"

namespace skeletal2d {

class SkeletonGraphic : public ui::Graphic {
 public:
  [[nodiscard]] const std::shared_ptr<const AnimationSet>& SkeletonData() const noexcept { return data_; }
  // Starts a new animation state over the data.
  void SetSkeletonData(std::shared_ptr<const AnimationSet> data);
  [[nodiscard]] AnimationState& GetAnimationState() noexcept { return state_; }

  // Drops the pose and every animation: a new animation state, without tracks or listeners.
  void Clear() { state_.Reset(data_); }

  float timeScale = 1.0f;

  // Graphic's, "skeletonData" (built-in resource path of an AnimationSet), "timeScale".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  std::shared_ptr<const AnimationSet> data_;
  AnimationState state_;
};

}  // namespace skeletal2d
