#pragma once
// Plays a video clip into a texture, headless: what plays, where it is and the texture its frames
// would go to are state. The playback time advances in Update by the scaled frame time; at the
// clip's end a looping player starts over, another stops there (holding the last frame). Main
// thread only.
//
// The texture exists from the first Play until Stop (or another clip): a new RenderTexture of the
// clip's size, so a change of clip gives a new texture.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/rendering/RenderTexture.h"
#include "platform/engine/rendering/VideoClip.h"

namespace engine {

class VideoPlayer : public Behaviour {
 public:
  [[nodiscard]] const std::shared_ptr<const VideoClip>& Clip() const noexcept { return clip_; }
  // Stops the clip playing now.
  void SetClip(std::shared_ptr<const VideoClip> clip);
  bool isLooping = false;

  // Starts or resumes the clip; without one nothing plays (logged).
  void Play();
  void Pause() noexcept { playing_ = false; }
  // Back to the start; the texture is released.
  void Stop() noexcept;
  [[nodiscard]] bool IsPlaying() const noexcept { return playing_; }
  // Seconds into the clip.
  [[nodiscard]] double Time() const noexcept { return time_; }
  // Null before the first Play and after Stop.
  [[nodiscard]] const std::shared_ptr<RenderTexture>& Texture() const noexcept { return texture_; }

 protected:
  void Update() override;

 private:
  std::shared_ptr<const VideoClip> clip_;
  std::shared_ptr<RenderTexture> texture_;
  bool playing_ = false;
  double time_ = 0.0;
};

}  // namespace engine
