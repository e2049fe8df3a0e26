#pragma once
// The base of the tweening library's scene components (TweenAnimation, TweenPath): a tween of the
// component's own object designed by editor fields, started at the first frame with autoPlay, else at
// the first Play, raising onComplete each time it completes (its listeners can be replaced, as the
// scripts do). The tween is bound to the object and dies with it. Main thread only.
#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Event.h"

namespace tween {

class TweenComponent : public engine::Behaviour {
 public:
  float duration = 1.0f;  // seconds
  float delay = 0.0f;     // seconds
  Ease easeType = kDefaultEase;
  int loops = 1;  // -1: without end
  LoopType loopType = LoopType::Restart;
  bool autoPlay = true;
  ui::Event<> onComplete;

  // Starts the tween (made on first use, or anew once it has ended), or resumes it when paused.
  void Play();
  void Pause();
  // From the start again.
  void Restart();
  // Stops it where it is; a later Play makes a new one.
  void Kill();
  [[nodiscard]] bool IsPlaying() const noexcept { return tween_.IsPlaying(); }

  // "duration", "delay", "easeType" (the number), "loops", "loopType" (the number), "autoPlay".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  // The tween the fields design, without ease, delay and loops; an empty one when it cannot be made.
  [[nodiscard]] virtual Tween Make() = 0;
  void Start() override;
  void OnDestroy() override { Kill(); }

 private:
  Tween tween_;
};

}  // namespace tween
