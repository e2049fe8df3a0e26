#pragma once
// The manager that plays, queues and stops the animations of 2D skeleton UI elements for the scripts
// (key "SkeletonAnimManager"). Every completion callback it registers is called once, at the first
// completion of its state after the call, and then unsubscribes itself, so callbacks of overlapping
// calls each fire once. Main thread only.
#include <string>

#include "framework/facade/Base.h"
#include "platform/lua/LuaRef.h"
#include "platform/skeletal2d/SkeletonGraphic.h"

namespace Corvane {

class SkeletonAnimManager : public Manager {
 public:
  // Sets the skeleton's time scale and `animName` on the track. Nothing without a skeleton.
  void PlayAnim(skeletal2d::SkeletonGraphic* skeleton, int trackIndex, const std::string& animName, bool loop,
                float timeScale);
  // The same; then, with an alive `func`, the next completion of any entry of the skeleton's state
  // calls `func()` once.
  void PlayAnim(skeletal2d::SkeletonGraphic* skeleton, const ::lua::LuaFunction& func, int trackIndex,
                const std::string& animName, bool loop, float timeScale);
  // Queues `animName` after the track's last entry (see AnimationState::AddAnimation); alive
  // `startFunc` and `endFunc` are called when that entry starts and each time it completes.
  // `timeScale` is not used.
  void QueuePlayAni(skeletal2d::SkeletonGraphic* skeleton, const ::lua::LuaFunction& startFunc,
                    const ::lua::LuaFunction& endFunc, int trackIndex, const std::string& animName, bool loop,
                    float timeScale, float delay);
  // Clears the skeleton's pose and animations, then calls the script function
  // "SkeletonManager.Recover" (every time). `trackIndex` and `mixDuration` are not used.
  void StopAnim(skeletal2d::SkeletonGraphic* skeleton, int trackIndex, float mixDuration);
};

}  // namespace Corvane
