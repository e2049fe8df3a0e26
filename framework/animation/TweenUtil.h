#pragma once
// Tween helpers for the scripts: completion callbacks (on tweens and on the tween animation and path
// components), building and playing sequences, and a delayed call. The callbacks are native
// functions; scripts hand them in through the binding's one callback rule (a released handle
// skipped, a script error logged, the tween goes on). An empty callback sets none. Main thread only.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace Corvane {

class TweenUtil {
 public:
  TweenUtil() = delete;

  // Replaces the tween's completion callback.
  static void AddOnComplete(tween::Tween& tweener, std::function<void()> onComplete);
  // Replaces the listeners of the component's completion event.
  static void AddOnComplete(tween::TweenAnimation& animation, std::function<void()> onComplete);
  static void SetPathOnComplete(tween::TweenPath& path, std::function<void()> onComplete);
  static void SeqAppend(tween::Sequence& sequence, const tween::Tween& tweener);
  // -1: without end.
  static void SeqSetLoops(tween::Sequence& sequence, int loops);
  static void SeqPlay(tween::Sequence& sequence);
  // Seconds before the sequence starts.
  static void SeqDelay(tween::Sequence& sequence, float delay);
  static void SeqComplete(tween::Sequence& sequence, std::function<void()> onComplete);
  // Calls `func(obj)` after `yanchiTimer` seconds of scaled time. When `obj` was given and has been
  // destroyed by then, nothing is called.
  static void SetDoScaleYanChiPlay(std::function<void(engine::GameObject*)> func, float yanchiTimer,
                                   engine::GameObject* obj);
};

}  // namespace Corvane
