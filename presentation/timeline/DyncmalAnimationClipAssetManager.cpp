/*
 * Init wraps an animator's controller in an override layer, keeps the base clips by name and
 * indexes the replacement clips. SetAnimationClipInRuntime then looks a replacement up in that
 * index and writes it into the layer, and GetAnimationClipInRuntime reads from the layer. The
 * Types value, cast to an index, picks the slot in the parallel arrays. The command list is
 * separate from all this.
 */
#include "presentation/timeline/DyncmalAnimationClipAssetManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Presentation {

void DyncmalAnimationClipAssetManager::Init(engine::Animator* targetAnimator, Types types) {
  const auto k = static_cast<std::size_t>(types);
  if (k >= kTypeCount) return;
  const auto base = targetAnimator ? targetAnimator->GetRuntimeAnimatorController() : nullptr;
  // Both early returns come before the slot is touched, so a failed Init keeps its earlier
  // contents.
  if (!base) {
    spdlog::error("clip overrides: the animator has no controller");
    return;
  }
  clipNameIndexDic[k].clear();
  auto controller = std::make_shared<engine::AnimatorOverrideController>(base);
  targetAnimationClipsDic[k].clear();
  const auto baseClips = base->AnimationClips();
  const auto overrideClips = controller->AnimationClips();  // in the same order
  for (std::size_t i = 0; i < baseClips.size() && i < overrideClips.size(); ++i) {
    if (!baseClips[i] || !overrideClips[i]) continue;
    spdlog::debug("clip overrides: base clip {}", baseClips[i]->GetName());
    // Keyed by the override layer's clip name but holding the base controller's clip, so
    // ResumeAnimationClips can write the base clips under those names.
    targetAnimationClipsDic[k][overrideClips[i]->GetName()] = baseClips[i];
  }
  overrideController[k] = controller;
  targetAnimator->SetRuntimeAnimatorController(controller);
  ResumeAnimationClips(*controller, targetAnimationClipsDic[k]);
  if (k < animationAssetClip.size()) {
    const auto& clips = animationAssetClip[k].animationClips;
    for (std::size_t i = 0; i < clips.size(); ++i)
      if (clips[i]) clipNameIndexDic[k][clips[i]->GetName()] = i;  // a later namesake wins
  }
}

void DyncmalAnimationClipAssetManager::SetAnimationClipInRuntime(const std::string& runtimeClipName,
                                                                 const std::string& animationClipName,
                                                                 Types types) {
  const auto k = static_cast<std::size_t>(types);
  if (k >= kTypeCount || !overrideController[k]) return;
  const auto index = clipNameIndexDic[k].find(animationClipName);
  // An unknown replacement name leaves the current override in place.
  if (index == clipNameIndexDic[k].end()) return;
  // The index was recorded by Init, so animationAssetClip must keep its order until Init runs
  // again.
  overrideController[k]->Set(runtimeClipName, animationAssetClip[k].animationClips[index->second]);
}

std::shared_ptr<engine::AnimationClip> DyncmalAnimationClipAssetManager::GetAnimationClipInRuntime(
    const std::string& runtimeClipName, Types types) const {
  const auto k = static_cast<std::size_t>(types);
  if (k >= kTypeCount || !overrideController[k]) return nullptr;
  return overrideController[k]->Get(runtimeClipName);
}

bool DyncmalAnimationClipAssetManager::GetCommand(const std::string& command) {
  const auto found = std::find(commandList.begin(), commandList.end(), command);
  if (found == commandList.end()) return false;
  // One occurrence goes per call: with "a", "b", "a" posted, taking "a" leaves "b", "a".
  commandList.erase(found);
  return true;
}

void DyncmalAnimationClipAssetManager::ResumeAnimationClips(engine::AnimatorOverrideController& controller,
                                                            const ClipMap& clips) {
  for (const auto& [name, clip] : clips) controller.Set(name, clip);
}

}  // namespace Presentation
