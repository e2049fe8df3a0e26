#pragma once
// Tween helpers for the scripts: completion callbacks that call a script function (on tweens and on
// the tween animation and path components), building and playing sequences, and a delayed call. A script function is called only while its handle is alive;
// its errors are logged and go no further. Main thread only.
#include "platform/engine/GameObject.h"
#include "platform/lua/LuaRef.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace Corvane {

class TweenUtil {
 public:
  TweenUtil() = delete;

  // Replaces the tween's completion callback by one that calls `func()`.
  static void AddOnComplete(tween::Tween& tweener, const ::lua::LuaFunction& func);
  // Replaces the listeners of the component's completion event by one that calls `func()`.
  static void AddOnComplete(tween::TweenAnimation& animation, const ::lua::LuaFunction& func);
  static void SetPathOnComplete(tween::TweenPath& path, const ::lua::LuaFunction& func);
  static void SeqAppend(tween::Sequence& sequence, const tween::Tween& tweener);
  // -1: without end.
  static void SeqSetLoops(tween::Sequence& sequence, int loops);
  static void SeqPlay(tween::Sequence& sequence);
  // Seconds before the sequence starts.
  static void SeqDelay(tween::Sequence& sequence, float delay);
  static void SeqComplete(tween::Sequence& sequence, const ::lua::LuaFunction& func);
  // Calls `func(obj)` after `yanchiTimer` seconds of scaled time. When `obj` was given and has been
  // destroyed by then, nothing is called.
  static void SetDoScaleYanChiPlay(const ::lua::LuaFunction& func, float yanchiTimer, engine::GameObject* obj);
};

}  // namespace Corvane
