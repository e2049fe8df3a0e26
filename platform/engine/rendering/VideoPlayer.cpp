/*
 * Playback is a clock: Play makes the texture if there is none and starts the clock, Update moves
 * it while playing, and Stop, which SetClip also calls, resets both.
 */
#include "platform/engine/rendering/VideoPlayer.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> clip) {
  Stop();
  clip_ = std::move(clip);
}

void VideoPlayer::Play() {
  if (!clip_) {
    spdlog::warn("VideoPlayer on {}: no clip to play", GetGameObject()->GetName());
    return;
  }
  if (!texture_) texture_ = std::make_shared<RenderTexture>(clip_->GetName(), clip_->Width(), clip_->Height());
  // Played to its end: a new play starts over.
  if (time_ >= clip_->Length()) time_ = 0.0;
  playing_ = true;
}

void VideoPlayer::Stop() noexcept {
  playing_ = false;
  time_ = 0.0;
  texture_.reset();
}

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += engine::Time::DeltaTime();
  const double length = clip_->Length();
  if (time_ < length) return;
  if (isLooping && length > 0.0) {
    // Keeps the overshoot, so loops do not drift: in a 2 s clip, 4.5 s becomes 0.5 s. The length
    // check above keeps fmod from dividing by zero.
    time_ = std::fmod(time_, length);
  } else {
    time_ = length;
    playing_ = false;
  }
}

}  // namespace engine
