/*
 * Keeps a two-level map from category to id to item, and plays items through engine audio sources
 * created as children of this object. The first controller to wake claims the static instance,
 * through which other code reaches it. AddItem fills the map; Play and Stop look an id up across
 * the categories, so callers need not know which one holds it.
 */
#include "framework/sound/AudioController.h"

#include <spdlog/spdlog.h>

#include "platform/engine/ComponentTypes.h"
#include "platform/engine/GameObject.h"

namespace Corvane {

AudioController* AudioController::instance_ = nullptr;

void AudioController::RegisterType() { engine::ComponentTypes::Register<AudioController>(std::string(kTypeName)); }

void AudioController::Awake() {
  if (instance_ != nullptr && instance_ != this) {
    engine::Object::Destroy(GetGameObject());
    return;
  }
  instance_ = this;
  engine::Object::DontDestroyOnLoad(GetGameObject());
}

void AudioController::OnDestroy() {
  // A duplicate destroyed by Awake also comes through here and must not clear the first
  // controller's claim.
  if (instance_ == this) instance_ = nullptr;
}

void AudioController::AddItem(const std::string& category, const std::string& id,
                              std::shared_ptr<engine::AudioClip> clip, float volume, bool loop) {
  // Stopped first, because erasing the item drops the map's pointer to its source and Stop could
  // no longer find it.
  Stop(id);
  for (auto& [name, items] : categories_) items.erase(id);  // an id names one item
  categories_[category][id] = Item{std::move(clip), volume, loop, nullptr};
}

AudioController::Item* AudioController::FindItem(std::string_view id) {
  for (auto& [name, items] : categories_) {
    if (auto it = items.find(id); it != items.end()) return &it->second;
  }
  return nullptr;
}

engine::AudioSource* AudioController::Play(std::string_view id) {
  Item* item = FindItem(id);
  if (item == nullptr) {
    spdlog::error("AudioController: no audio item \"{}\"", id);
    return nullptr;
  }
  // The source is made once per item and reused; the clip and settings are applied again on each
  // play.
  if (item->source == nullptr) {
    item->source = engine::GameObject::Create(std::string(id), GetTransform())->AddComponent<engine::AudioSource>();
  }
  item->source->SetClip(item->clip);
  item->source->SetVolume(item->volume);
  item->source->SetLoop(item->loop);
  item->source->Play();
  return item->source;
}

void AudioController::Stop(std::string_view id) {
  if (Item* item = FindItem(id); item != nullptr && item->source != nullptr) item->source->Stop();
}

void AudioController::RemoveAllCategories() {
  for (auto& [name, items] : categories_) {
    for (auto& [id, item] : items) {
      // The child objects go before the map is cleared, since the items hold the pointers to them.
      if (item.source != nullptr) engine::Object::Destroy(item.source->GetGameObject());
    }
  }
  categories_.clear();
}

}  // namespace Corvane
