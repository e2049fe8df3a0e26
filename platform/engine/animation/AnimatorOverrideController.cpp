/*
 * Lays clip replacements over another controller while that controller's parameters and states
 * stay in use. Set finds the original by name but stores it by pointer, and lookups then compare
 * pointers. Resolve asks the wrapped controller first and searches for its answer, which lets
 * override controllers be stacked.
 */
#include "platform/engine/animation/AnimatorOverrideController.h"

#include <algorithm>
#include <cassert>

#include <spdlog/spdlog.h>

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(std::shared_ptr<RuntimeAnimatorController> controller)
    : RuntimeAnimatorController(controller ? controller->GetName() + " (Override)" : std::string()),
      wrapped_(std::move(controller)) {
  assert(wrapped_ && "an override controller wraps a controller");
}

std::shared_ptr<AnimationClip> AnimatorOverrideController::Get(std::string_view name) const {
  for (const auto& clip : wrapped_->AnimationClips())
    if (clip->GetName() == name) return Replacing(clip);
  return nullptr;
}

bool AnimatorOverrideController::Set(std::string_view name, std::shared_ptr<AnimationClip> clip) {
  // AnimationClips returns by value; the copy must outlive the iterator into it.
  const auto clips = wrapped_->AnimationClips();
  const auto original = std::find_if(clips.begin(), clips.end(), [&](const auto& c) { return c->GetName() == name; });
  if (original == clips.end()) {
    spdlog::warn("override controller \"{}\" has no clip \"{}\" to replace", GetName(), name);
    return false;
  }
  // Dropping the old entry first keeps at most one per original, and is all that a null clip
  // needs.
  std::erase_if(overrides_, [&](const auto& entry) { return entry.first == *original; });
  if (clip) overrides_.emplace_back(*original, std::move(clip));
  return true;
}

std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> AnimatorOverrideController::GetOverrides() const {
  std::vector<std::pair<std::shared_ptr<AnimationClip>, std::shared_ptr<AnimationClip>>> all;
  for (const auto& clip : wrapped_->AnimationClips()) {
    const auto it = std::find_if(overrides_.begin(), overrides_.end(), [&](const auto& entry) { return entry.first == clip; });
    all.emplace_back(clip, it == overrides_.end() ? nullptr : it->second);
  }
  return all;
}

std::vector<std::shared_ptr<AnimationClip>> AnimatorOverrideController::AnimationClips() const {
  auto clips = wrapped_->AnimationClips();
  for (auto& clip : clips) clip = Replacing(clip);
  return clips;
}

const std::shared_ptr<AnimationClip>& AnimatorOverrideController::Resolve(const std::shared_ptr<AnimationClip>& clip) const noexcept {
  // If the wrapped controller replaces A with B and this one replaces B with C, A resolves to B
  // and then to C.
  return Replacing(wrapped_->Resolve(clip));
}

// The result refers into overrides_ or to the argument itself, so it must not be kept across a
// Set.
const std::shared_ptr<AnimationClip>& AnimatorOverrideController::Replacing(const std::shared_ptr<AnimationClip>& played) const noexcept {
  for (const auto& [original, replacement] : overrides_)
    if (original == played) return replacement;
  return played;
}

}  // namespace engine
