/*
 * Drives the animation state of skeleton UI elements for scripts and hands completions back to
 * script functions. PlayAnim sets an animation at once and listens on the whole state, while
 * QueuePlayAni listens only on the entry it queued. Nothing is stored in the manager; what a
 * callback needs is captured in its listener.
 */
#include "framework/animation/SkeletonAnimManager.h"

#include <memory>

#include "framework/behaviour/ScriptCallback.h"
#include "framework/util/Util.h"

namespace Corvane {

void SkeletonAnimManager::PlayAnim(skeletal2d::SkeletonGraphic* skeleton, int trackIndex, const std::string& animName,
                                   bool loop, float timeScale) {
  if (skeleton == nullptr) return;
  skeleton->timeScale = timeScale;
  skeleton->GetAnimationState().SetAnimation(trackIndex, animName, loop);
}

void SkeletonAnimManager::PlayAnim(skeletal2d::SkeletonGraphic* skeleton, const ::lua::LuaFunction& func,
                                   int trackIndex, const std::string& animName, bool loop, float timeScale) {
  // Tested here as well, because the state is read from the skeleton after the other overload has
  // returned.
  if (skeleton == nullptr) return;
  PlayAnim(skeleton, trackIndex, animName, loop, timeScale);
  if (!func.IsAlive()) return;
  skeletal2d::AnimationState& state = skeleton->GetAnimationState();
  // The listener needs its own id to unsubscribe, but Add gives it only afterwards, hence the
  // shared cell.
  auto id = std::make_shared<skeletal2d::CallbackList<skeletal2d::TrackEntry&>::Id>(0);
  *id = state.complete.Add([func, id, &state](skeletal2d::TrackEntry&) {
    state.complete.Remove(*id);
    CallScriptCallbackIfAlive(func);
  });
}

void SkeletonAnimManager::QueuePlayAni(skeletal2d::SkeletonGraphic* skeleton, const ::lua::LuaFunction& startFunc,
                                       const ::lua::LuaFunction& endFunc, int trackIndex, const std::string& animName,
                                       bool loop, float /*timeScale*/, float delay) {
  if (skeleton == nullptr) return;
  skeletal2d::TrackEntry* entry = skeleton->GetAnimationState().AddAnimation(trackIndex, animName, loop, delay);
  if (entry == nullptr) return;
  // These listeners do not remove themselves, so a looping entry calls endFunc at the end of each
  // round.
  if (startFunc.IsAlive()) entry->start.Add([startFunc](skeletal2d::TrackEntry&) { CallScriptCallbackIfAlive(startFunc); });
  if (endFunc.IsAlive()) entry->complete.Add([endFunc](skeletal2d::TrackEntry&) { CallScriptCallbackIfAlive(endFunc); });
}

void SkeletonAnimManager::StopAnim(skeletal2d::SkeletonGraphic* skeleton, int /*trackIndex*/, float /*mixDuration*/) {
  // Only the clearing depends on the skeleton; the script call below is made for null too.
  if (skeleton != nullptr) skeleton->Clear();
  (void)Util::CallMethod("SkeletonManager", "Recover");
}

}  // namespace Corvane
