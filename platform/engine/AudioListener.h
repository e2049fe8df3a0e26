#pragma once
// The ear of the scene: a component on the object that hears (the main camera's, usually), and the
// master settings every audio source plays under: the master volume and the pause. Headless: the
// settings are state of the current engine that sources honour (a paused listener holds every
// source's playback time). They start at full volume, not paused, with every engine. Main thread
// only.
#include "platform/engine/Component.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  [[nodiscard]] static float Volume() noexcept;
  // Clamped to 0..1; NaN is ignored.
  static void SetVolume(float volume) noexcept;
  [[nodiscard]] static bool Paused() noexcept;
  static void SetPaused(bool paused) noexcept;
};

}  // namespace engine
