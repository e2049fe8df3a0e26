/*
 * Models playback as a flag and a time: Play starts it, Update advances it, Stop resets both.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // The time belongs to the old clip; the new one waits for Play.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) noexcept { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  time_ = 0.0f;
  playing_ = clip_ != nullptr;
  if (playing_ && !clip_->IsDataLoaded()) clip_->LoadAudioData();
}

void AudioSource::Stop() noexcept {
  playing_ = false;
  time_ = 0.0f;
}

Vector3 AudioSource::GetPosition() const { return GetGameObject()->GetTransform()->Position(); }

void AudioSource::Update() {
  if (!playing_ || AudioListener::Paused()) return;
  time_ += Time::DeltaTime();
  const float length = clip_->Length();
  if (time_ < length) return;
  if (loop_ && length > 0.0f) {
    // Keeps the overshoot: a looped 2 s clip at 2.3 s goes on at 0.3 s. A clip of zero length
    // stops instead.
    time_ = std::fmod(time_, length);
  } else {
    Stop();
  }
}

}  // namespace engine
