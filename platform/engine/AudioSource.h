#pragma once
// A component that plays one audio clip at its object's position. Headless: playing is state
// (what, where, how loud, how far in) that tests read. Playback time advances with the scaled
// frame time in Update, and holds while the listener is paused; a clip that is not looped stops at
// its end. Main thread only.
#include <memory>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  [[nodiscard]] const std::shared_ptr<AudioClip>& GetClip() const noexcept { return clip_; }
  // Stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  [[nodiscard]] float GetVolume() const noexcept { return volume_; }
  // Clamped to 0..1.
  void SetVolume(float volume) noexcept;
  [[nodiscard]] bool GetLoop() const noexcept { return loop_; }
  void SetLoop(bool loop) noexcept { loop_ = loop; }

  // From the start; loads the clip's data when it was unloaded. Without a clip nothing plays.
  void Play();
  void Stop() noexcept;
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  // Seconds into the clip.
  [[nodiscard]] float GetTime() const noexcept { return time_; }
  // Where it plays: the object's world position.
  [[nodiscard]] Vector3 GetPosition() const;

 protected:
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
  float time_ = 0.0f;
};

}  // namespace engine
