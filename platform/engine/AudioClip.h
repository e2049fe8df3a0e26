#pragma once
// Audio clips: the asset kind "audioclip" of built-in resources and bundles. Headless, so a clip is
// its format (sample rate, channels, sample frames) and whether its sample data is loaded; no
// samples are kept. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Asset.h"

namespace engine {

class AudioClip final : public Asset {
 public:
  static constexpr std::string_view kBundleType = "audioclip";

  // `frequency` in Hz (> 0), `samples` in frames per channel; the data starts loaded.
  AudioClip(std::string name, int frequency, int channels, int samples)
      : Asset(std::move(name)), frequency_(frequency), channels_(channels), samples_(samples) {}

  [[nodiscard]] int Frequency() const noexcept { return frequency_; }
  [[nodiscard]] int Channels() const noexcept { return channels_; }
  [[nodiscard]] int Samples() const noexcept { return samples_; }
  // Seconds.
  [[nodiscard]] float Length() const noexcept { return static_cast<float>(samples_) / static_cast<float>(frequency_); }

  [[nodiscard]] bool IsDataLoaded() const noexcept { return loaded_; }
  // Releases the sample data; the clip stays usable and loads it again when played.
  void UnloadAudioData() noexcept { loaded_ = false; }
  void LoadAudioData() noexcept { loaded_ = true; }

  // Bundle form (JSON: frequency, channels, samples). Decode throws std::exception on malformed
  // data or a non-positive rate or channel count, or a negative frame count.
  [[nodiscard]] std::string Encode() const;
  [[nodiscard]] static std::shared_ptr<AudioClip> Decode(std::string name, std::string_view data);

 private:
  int frequency_;
  int channels_;
  int samples_;
  bool loaded_ = true;
};

}  // namespace engine
