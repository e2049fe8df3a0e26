/*
 * Awake copies the profile's depth-of-field values into the public fields, falling back to a
 * default object when the profile has none, and Update builds a new settings object from those
 * fields. Both hand their object to Replace, which swaps it into the profile.
 */
#include "presentation/screen/PostProcessingConf.h"

#include "platform/engine/PropertyMap.h"
#include "platform/engine/Resources.h"

namespace Presentation {

using postfx::DepthOfField;

void PostProcessingConf::ReadProperties(const engine::PropertyMap& p) {
  if (p.Has("profile")) profile = engine::Resources::Load<postfx::PostProcessProfile>(p.GetString("profile"));
}

// Removes the old entry before adding the new one. Callers have already checked profile, which is
// dereferenced here.
void PostProcessingConf::Replace(std::shared_ptr<DepthOfField> settings) const {
  profile->RemoveSettings<DepthOfField>();
  profile->AddSettings(std::move(settings));
}

void PostProcessingConf::Awake() {
  if (!profile) return;
  auto settings = profile->TryGetSettings<DepthOfField>();
  if (!settings) settings = std::make_shared<DepthOfField>();
  // Overwrites whatever the fields held before Awake.
  active = settings->enabled.value;
  focusDistance = settings->focusDistance.value;
  aperture = settings->aperture.value;
  focalLength = settings->focalLength.value;
  kernelSize = settings->kernelSize.value;
  Replace(std::move(settings));
}

void PostProcessingConf::Update() {
  if (!profile) return;
  auto settings = std::make_shared<DepthOfField>();
  settings->enabled = {active, active};
  settings->focusDistance = {focusDistance, active};
  settings->aperture = {aperture, active};
  settings->focalLength = {focalLength, active};
  settings->kernelSize = {kernelSize, active};
  Replace(std::move(settings));
}

}  // namespace Presentation
