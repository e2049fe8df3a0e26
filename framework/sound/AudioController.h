#pragma once
// The audio controller: audio items by id, grouped in named categories, played and stopped by id
// on engine audio sources below its object. One persistent instance: the first controller created
// keeps itself across scene loads; a later one destroys itself. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"

namespace Corvane {

class AudioController : public engine::Behaviour {
 public:
  // The registered component name, as templates name it.
  static constexpr std::string_view kTypeName = "AudioController";
  static void RegisterType();

  [[nodiscard]] static AudioController* Instance() noexcept { return instance_; }

  // Adds (or replaces) the item `id` of `category`; `volume` is clamped to 0..1.
  void AddItem(const std::string& category, const std::string& id, std::shared_ptr<engine::AudioClip> clip,
               float volume = 1.0f, bool loop = false);
  // The source now playing the item; null (logged) for an unknown id.
  engine::AudioSource* Play(std::string_view id);
  void Stop(std::string_view id);
  // Stops everything and forgets every category and item.
  void RemoveAllCategories();
  [[nodiscard]] std::size_t CategoryCount() const noexcept { return categories_.size(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Item {
    std::shared_ptr<engine::AudioClip> clip;
    float volume = 1.0f;
    bool loop = false;
    engine::AudioSource* source = nullptr;  // owned by a child object, made on the first play
  };
  [[nodiscard]] Item* FindItem(std::string_view id);

  static AudioController* instance_;
  std::map<std::string, std::map<std::string, Item, std::less<>>, std::less<>> categories_;
};

}  // namespace Corvane
