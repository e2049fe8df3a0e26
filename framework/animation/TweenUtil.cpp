/*
 * Thin static wrappers that let scripts set completion callbacks on tweens and assemble sequences,
 * plus a delayed call built from a dummy tween. Nothing is kept between calls: the delayed call's
 * state lives in the lambdas given to its tween.
 */
#include "framework/animation/TweenUtil.h"

#include <memory>

#include "platform/tween/PropertyTween.h"

namespace Corvane {
namespace {

// A template, so that it serves the completion events of both components. The old listeners go
// even when onComplete is empty, which makes an empty callback a way to clear them.
template <class Completion>
void ReplaceListeners(Completion& event, std::function<void()> onComplete) {
  event.RemoveAllListeners();
  if (onComplete) event.AddListener(std::move(onComplete));
}

}  // namespace

void TweenUtil::AddOnComplete(tween::Tween& tweener, std::function<void()> onComplete) {
  tweener.OnComplete(std::move(onComplete));
}

void TweenUtil::AddOnComplete(tween::TweenAnimation& animation, std::function<void()> onComplete) {
  ReplaceListeners(animation.onComplete, std::move(onComplete));
}

void TweenUtil::SetPathOnComplete(tween::TweenPath& path, std::function<void()> onComplete) {
  ReplaceListeners(path.onComplete, std::move(onComplete));
}

void TweenUtil::SeqAppend(tween::Sequence& sequence, const tween::Tween& tweener) { sequence.Append(tweener); }

void TweenUtil::SeqSetLoops(tween::Sequence& sequence, int loops) { sequence.SetLoops(loops); }

void TweenUtil::SeqPlay(tween::Sequence& sequence) { sequence.Play(); }

void TweenUtil::SeqDelay(tween::Sequence& sequence, float delay) { sequence.SetDelay(delay); }

void TweenUtil::SeqComplete(tween::Sequence& sequence, std::function<void()> onComplete) {
  sequence.OnComplete(std::move(onComplete));
}

void TweenUtil::SetDoScaleYanChiPlay(std::function<void(engine::GameObject*)> func, float yanchiTimer,
                                     engine::GameObject* obj) {
  if (!func) return;
  // The delay is a float tweened from 0 to 1 that nothing reads but its own setter.
  auto progress = std::make_shared<float>(0.0f);
  // A null argument and a destroyed object both read as null later, so what was passed is noted
  // now.
  const bool given = obj != nullptr;
  const engine::Ref<engine::GameObject> target(obj);
  (void)tween::Value([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, yanchiTimer)
      .OnComplete([func = std::move(func), given, target] {
        // With obj null from the start, func(nullptr) is still called; with obj given but
        // destroyed during the delay, func is skipped.
        if (given && !target) return;
        func(target.Get());
      });
}

}  // namespace Corvane
