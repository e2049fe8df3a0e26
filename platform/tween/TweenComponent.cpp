/*
 * Keeps one tween handle and decides from IsActive whether to reuse that tween or have the
 * subclass's Make build another.
 */
#include "platform/tween/TweenComponent.h"

#include "platform/engine/PropertyMap.h"

namespace tween {

void TweenComponent::ReadProperties(const engine::PropertyMap& p) {
  duration = p.GetFloat("duration", duration);
  delay = p.GetFloat("delay", delay);
  easeType = static_cast<Ease>(p.GetInt("easeType", static_cast<int>(easeType)));
  loops = p.GetInt("loops", loops);
  loopType = static_cast<LoopType>(p.GetInt("loopType", static_cast<int>(loopType)));
  autoPlay = p.GetBool("autoPlay", autoPlay);
}

void TweenComponent::Start() {
  if (autoPlay) Play();
}

void TweenComponent::Play() {
  if (tween_.IsActive()) {
    tween_.Play();
    return;
  }
  tween_ = Make();
  // The callback outlives this call, so it holds a Ref and tests it before raising the event.
  const engine::Ref<TweenComponent> self(this);
  tween_.SetEase(easeType).SetDelay(delay).SetLoops(loops, loopType).OnComplete([self] {
    if (self) self->onComplete.Invoke();
  });
}

void TweenComponent::Pause() { tween_.Pause(); }

void TweenComponent::Restart() {
  if (tween_.IsActive()) {
    tween_.Restart();
  } else {
    Play();
  }
}

void TweenComponent::Kill() {
  tween_.Kill();
  // With the handle emptied, the next Play goes through Make.
  tween_ = {};
}

}  // namespace tween
