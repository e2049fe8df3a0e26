#pragma once
// The sound manager: brings the audio controller into the process at creation (from the built-in
// template "Sound/AudioPrefab/AudioController", its copy named "AudioController") and loads the
// clips the scripts ask for, listing them in load order (a clip loaded twice is listed twice) so
// that they can be unloaded together. Playing and stopping goes through AudioController.
// A missing template or clip is logged; a missing clip is listed and returned as null.
// Main thread only.
#include <memory>
#include <string_view>
#include <vector>

#include "framework/facade/Base.h"
#include "platform/engine/AudioClip.h"

namespace Corvane {

class AudioController;

class SoundManager : public Manager {
 public:
  static constexpr std::string_view kControllerTemplate = "Sound/AudioPrefab/AudioController";
  static constexpr std::string_view kControllerName = "AudioController";

  // A clip of the built-in resources at `clipName`; null when absent.
  std::shared_ptr<engine::AudioClip> LoadClip(std::string_view clipName);
  // Releases every listed clip's data, empties the list and removes all audio categories.
  void UnLoadClipAsset();

  [[nodiscard]] const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const noexcept { return m_cliplst; }
  // The process's audio controller; null when its template could not be loaded.
  [[nodiscard]] static AudioController* Controller() noexcept;

 protected:
  void Awake() override;

 private:
  std::vector<std::shared_ptr<engine::AudioClip>> m_cliplst;
};

}  // namespace Corvane
