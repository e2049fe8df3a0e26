#include "framework/sound/SoundManager.h"

#include <spdlog/spdlog.h>

#include "framework/sound/AudioController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"

namespace Corvane {
namespace {

// The one place built-in assets are read; the asset manager's cached load takes its place.
template <class T>
std::shared_ptr<T> LoadBuiltIn(std::string_view path) {
  auto asset = engine::Resources::Load<T>(path);
  if (asset == nullptr) spdlog::error("SoundManager: no built-in asset \"{}\"", path);
  return asset;
}

}  // namespace

void SoundManager::Awake() {
  AudioController::RegisterType();
  auto prefab = LoadBuiltIn<engine::Prefab>(kControllerTemplate);
  if (prefab == nullptr) return;
  engine::GameObject* copy = prefab->Instantiate();
  copy->SetName(std::string(kControllerName));
  if (copy->GetComponent<AudioController>() == nullptr) spdlog::error("SoundManager: \"{}\" carries no audio controller", kControllerTemplate);
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadClip(std::string_view clipName) {
  auto clip = LoadBuiltIn<engine::AudioClip>(clipName);
  m_cliplst.push_back(clip);
  return clip;
}

void SoundManager::UnLoadClipAsset() {
  for (const auto& clip : m_cliplst) {
    if (clip != nullptr) clip->UnloadAudioData();
  }
  m_cliplst.clear();
  if (AudioController* controller = Controller()) controller->RemoveAllCategories();
}

AudioController* SoundManager::Controller() noexcept { return AudioController::Instance(); }

}  // namespace Corvane
