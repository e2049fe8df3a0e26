#pragma once
// The post-processing component of a camera: the profile the camera's picture goes through. What
// would be drawn is the profile's effects that are enabled (headless: kept as state, read through
// ActiveSettings). Switching the profile takes effect in the same frame.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/postfx/PostProcessProfile.h"

namespace postfx {

class PostProcessingBehaviour : public engine::Behaviour {
 public:
  [[nodiscard]] const std::shared_ptr<PostProcessProfile>& Profile() const noexcept { return profile_; }
  void SetProfile(std::shared_ptr<PostProcessProfile> profile) noexcept { profile_ = std::move(profile); }

  // The profile's settings of that effect when this component is enabled and they are enabled;
  // null otherwise.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> ActiveSettings() const {
    if (!IsActiveAndEnabled() || !profile_) return nullptr;
    auto settings = profile_->TryGetSettings<T>();
    return settings && settings->enabled.value ? settings : nullptr;
  }

  // "profile": built-in resource path of a profile.
  void ReadProperties(const engine::PropertyMap& properties) override;

 private:
  std::shared_ptr<PostProcessProfile> profile_;
};

}  // namespace postfx
