/*
 * Loads audio clips through the asset manager and records each result in one list, so that a
 * single call can release them together. Awake also instantiates the template that carries the
 * audio controller. The load methods all end in Keep, directly or through the asynchronous
 * callback, and a removal of the asset cache leads to UnLoadClipAsset.
 */
#include "framework/sound/SoundManager.h"

#include <spdlog/spdlog.h>

#include "framework/assets/AssetBundleManager.h"
#include "framework/behaviour/ScriptCallback.h"
#include "framework/sound/AudioController.h"
#include "platform/engine/GameObject.h"

namespace Corvane {
namespace {

// Logs on a null manager and still returns it, so each caller has to test the result.
AssetBundleManager* Assets(std::string_view what) {
  if (AssetBundleManager::Instance == nullptr) spdlog::error("SoundManager: no asset manager to load \"{}\"", what);
  return AssetBundleManager::Instance;
}

}  // namespace

void SoundManager::Awake() {
  // Registered before the template is loaded, because templates refer to the component by this
  // name.
  AudioController::RegisterType();
  const std::string path(kControllerTemplate);
  AssetBundleManager* assets = Assets(path);
  if (assets != nullptr) {
    assets->AddCacheListener(*this);
    // Remembered so that OnDestroy unregisters from this same manager, even if
    // AssetBundleManager::Instance has changed by then; the reference yields null once it is
    // destroyed.
    cacheOwner_ = assets;
  }
  const auto prefab = assets != nullptr ? assets->Load<engine::Prefab>(path) : nullptr;
  if (prefab == nullptr) {
    spdlog::error("SoundManager: no built-in template \"{}\"", path);
    return;
  }
  // The controller on the copy claims the static instance in its own Awake, which is where
  // Controller() finds it. If one already lives, the new copy destroys itself.
  engine::GameObject* copy = prefab->Instantiate();
  copy->SetName(std::string(kControllerName));
  if (copy->GetComponent<AudioController>() == nullptr) spdlog::error("SoundManager: \"{}\" carries no audio controller", path);
}

void SoundManager::OnDestroy() {
  if (AssetBundleManager* assets = cacheOwner_.Get()) assets->RemoveCacheListener(*this);
}

std::shared_ptr<engine::AudioClip> SoundManager::Keep(std::shared_ptr<engine::AudioClip> clip, std::string_view clipName) {
  if (clip == nullptr) spdlog::error("SoundManager: no audio clip \"{}\"", clipName);
  // A failed load is listed as null too, so users of the list must test each entry.
  m_cliplst.push_back(clip);
  return clip;
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(const std::string& clipName) {
  AssetBundleManager* assets = Assets(clipName);
  return Keep(assets != nullptr ? assets->Load<engine::AudioClip>(clipName) : nullptr, clipName);
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClipAsset(const std::string& clipName) {
  AssetBundleManager* assets = Assets(clipName);
  return Keep(assets != nullptr ? assets->LoadAsset<engine::AudioClip>(clipName) : nullptr, clipName);
}

void SoundManager::LoadClipAssetAsync(const std::string& clipName, const ::lua::LuaFunction& luafunc) {
  AssetBundleManager* assets = Assets(clipName);
  if (assets == nullptr) return;
  AssetBundleManager::ScriptFunction script;
  if (!luafunc.IsNull()) {
    // The function reference is captured by value, since the load may finish after the caller's
    // has gone. An asset of another type reaches the script as a null clip.
    script = [luafunc](const std::shared_ptr<engine::Asset>& asset) {
      CallScriptCallback(luafunc, std::dynamic_pointer_cast<engine::AudioClip>(asset));
    };
  }
  // The load may finish frames later, after this manager is gone.
  const engine::Ref<SoundManager> self(this);
  assets->LoadAssetAsync<engine::AudioClip>(clipName, std::move(script),
                                            [self, clipName](const std::shared_ptr<engine::AudioClip>& clip) {
                                              if (self) self->Keep(clip, clipName);
                                            });
}

void SoundManager::UnLoadClipAsset() {
  for (const auto& clip : m_cliplst) {
    if (clip != nullptr) clip->UnloadAudioData();
  }
  m_cliplst.clear();
  // Controller items share ownership of their clips, so emptying the list alone would not let go
  // of them. The controller may be absent if its template failed to load.
  if (AudioController* controller = Controller()) controller->RemoveAllCategories();
}

AudioController* SoundManager::Controller() noexcept { return AudioController::Instance(); }

}  // namespace Corvane
