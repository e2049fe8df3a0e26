#include "framework/animation/TweenUtil.h"

#include <memory>

#include "framework/behaviour/ScriptCallback.h"
#include "platform/tween/PropertyTween.h"

namespace Corvane {
namespace {

std::function<void()> CallScript(const ::lua::LuaFunction& func) {
  return [func] { CallScriptCallbackIfAlive(func); };
}

}  // namespace

void TweenUtil::AddOnComplete(tween::Tween& tweener, const ::lua::LuaFunction& func) {
  tweener.OnComplete(CallScript(func));
}

void TweenUtil::AddOnComplete(tween::TweenAnimation& animation, const ::lua::LuaFunction& func) {
  animation.onComplete.RemoveAllListeners();
  animation.onComplete.AddListener(CallScript(func));
}

void TweenUtil::SetPathOnComplete(tween::TweenPath& path, const ::lua::LuaFunction& func) {
  path.onComplete.RemoveAllListeners();
  path.onComplete.AddListener(CallScript(func));
}

void TweenUtil::SeqAppend(tween::Sequence& sequence, const tween::Tween& tweener) { sequence.Append(tweener); }

void TweenUtil::SeqSetLoops(tween::Sequence& sequence, int loops) { sequence.SetLoops(loops); }

void TweenUtil::SeqPlay(tween::Sequence& sequence) { sequence.Play(); }

void TweenUtil::SeqDelay(tween::Sequence& sequence, float delay) { sequence.SetDelay(delay); }

void TweenUtil::SeqComplete(tween::Sequence& sequence, const ::lua::LuaFunction& func) {
  sequence.OnComplete(CallScript(func));
}

void TweenUtil::SetDoScaleYanChiPlay(const ::lua::LuaFunction& func, float yanchiTimer, engine::GameObject* obj) {
  // The delay is a float tweened from 0 to 1 that nothing reads but its own setter.
  auto progress = std::make_shared<float>(0.0f);
  const bool given = obj != nullptr;
  const engine::Ref<engine::GameObject> target(obj);
  (void)tween::Value([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.0f, yanchiTimer)
      .OnComplete([func, given, target] {
        if (given && !target) return;
        CallScriptCallbackIfAlive(func, target.Get());
      });
}

}  // namespace Corvane
