#pragma once
// Exposes the depth-of-field settings of a post-processing profile as plain fields and writes them
// back into the profile every frame: a new settings object, enabled and overriding every value
// exactly when `active`. Nothing happens without a profile. Main thread only.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/postfx/DepthOfField.h"
#include "platform/postfx/PostProcessProfile.h"

namespace Presentation {

class PostProcessingConf : public engine::Behaviour {
 public:
  std::shared_ptr<postfx::PostProcessProfile> profile;
  bool active = true;
  float focusDistance = 0;
  float aperture = 0;
  float focalLength = 0;
  postfx::KernelSize kernelSize = postfx::KernelSize::Medium;

  // "profile": built-in resource path of the profile.
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Replace(std::shared_ptr<postfx::DepthOfField> settings) const;
};

}  // namespace Presentation
