/*
 * Keeps the master volume and pause in an extension of the current engine, so all listeners share
 * them.
 */
#include "platform/engine/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct ListenerState final : EngineExtension {
  float volume = 1.0f;
  bool paused = false;
};

ListenerState& State() { return Engine::Current().Extension<ListenerState>(); }

}  // namespace

float AudioListener::Volume() noexcept { return State().volume; }
void AudioListener::SetVolume(float volume) noexcept {
  // std::clamp would pass NaN through, since both of its comparisons are false for it.
  if (!std::isnan(volume)) State().volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::Paused() noexcept { return State().paused; }
void AudioListener::SetPaused(bool paused) noexcept { State().paused = paused; }

}  // namespace engine
