/*
 * Keeps a profile to one settings object per effect type by comparing a new object with those held
 * before taking it.
 */
#include "platform/postfx/PostProcessProfile.h"

#include <typeinfo>

#include <spdlog/spdlog.h>

namespace postfx {

bool PostProcessProfile::AddSettings(std::shared_ptr<PostProcessEffectSettings> settings) {
  if (!settings) return false;
  const PostProcessEffectSettings& adding = *settings;
  for (const auto& s : settings_) {
    const PostProcessEffectSettings& held = *s;
    // On references to polymorphic objects typeid gives the dynamic type, so the match is exact.
    if (typeid(held) == typeid(adding)) {
      spdlog::error("post-processing profile \"{}\" already has these settings", GetName());
      return false;
    }
  }
  settings_.push_back(std::move(settings));
  return true;
}

}  // namespace postfx
