#pragma once
// An override controller runs the states of the controller it wraps with some clips replaced: a
// clip is addressed by the name it has in the wrapped controller (AnimationClips() of that
// controller). Made at run time; main thread only. Replacing a clip takes effect from the next
// animator update of every animator playing this controller, at the state's current normalised
// time.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/animation/AnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
 public:
  // `controller` must not be null.
  explicit AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller);

  [[nodiscard]] const std::shared_ptr<RuntimeAnimatorController>& GetRuntimeAnimatorController() const noexcept { return wrapped_; }

  // What plays in place of the wrapped controller's clip named `name`: its replacement, else that
  // clip; null when the wrapped controller has no clip of that name.
  [[nodiscard]] std::shared_ptr<AnimationClip> Get(std::string_view name) const;
  // Replaces the wrapped controller's clip named `name` (null: the clip itself plays again).
  // False, logged, when it has no clip of that name.
  bool Set(std::string_view name, std::shared_ptr<AnimationClip> clip);
  // (clip of the wrapped controller, its replacement or null) for every clip of the wrapped one.
  [[nodiscard]] std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> GetOverrides() const;

  [[nodiscard]] std::vector<std::shared_ptr<AnimationClip>> AnimationClips() const override;
  [[nodiscard]] const AnimatorController& BaseController() const noexcept override { return wrapped_->BaseController(); }
  [[nodiscard]] const std::shared_ptr<AnimationClip>& Resolve(const std::shared_ptr<AnimationClip>& clip) const noexcept override;

 private:
  // The replacement of a clip as the wrapped controller plays it, else that clip.
  [[nodiscard]] const std::shared_ptr<AnimationClip>& Replacing(const std::shared_ptr<AnimationClip>& played) const noexcept;

  std::shared_ptr<RuntimeAnimatorController> wrapped_;
  // (clip as the wrapped controller plays it, replacement); only clips that are replaced.
  std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> overrides_;
};

}  // namespace engine
