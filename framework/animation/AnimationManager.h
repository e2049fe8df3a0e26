#pragma once
// The manager of 2D armature animations for the scripts (key "AnimationManager"). PlayAnim plays one
// animation with an optional script function called at its completion; ChangeAnim keeps a handler
// per object that plays one animation and then loops a second, until StopAnim, Remove, the first
// animation's completion or the next ChangeAnim of that object. Objects are known by their instance
// id, so a destroyed object's entry never reaches a new one. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/animation/AnimOperator.h"
#include "framework/facade/Base.h"
#include "platform/lua/LuaRef.h"

namespace Corvane {

class AnimationManager : public Manager {
 public:
  struct AnimationHandler {
    std::unique_ptr<AnimOperator> animationOperator;  // null for a type without a runtime
    std::string currentAnim;
    std::string nextAnim;
    std::uint64_t serial = 0;  // tells a handler from a later one of the same object
  };

  // Stops every animation of the object's armature and plays `anim` `times` times (0 or less:
  // without end). With an alive `func`, the armature's next "complete" event calls it once; the
  // listener then removes itself. Without an armature nothing plays (logged).
  void PlayAnim(engine::GameObject* go, const std::string& anim, int times, const ::lua::LuaFunction& func);
  // Replaces the object's handler: `curAnim` loops when `nextAnim` is empty; otherwise it plays once
  // and then `nextAnim` loops, and the handler is done. A type without a runtime only stops the
  // handler before.
  void ChangeAnim(engine::GameObject* go, const std::string& curAnim, const std::string& nextAnim,
                  AnimationType animationType);
  // Stops the handler's animation and forgets the handler.
  void StopAnim(engine::GameObject* go);
  // Forgets the handler at the end of this frame, leaving its animation playing.
  void Remove(engine::GameObject* go);

  [[nodiscard]] const AnimationHandler* FindHandler(const engine::GameObject* go) const;
  // By the instance id of the animated object.
  [[nodiscard]] const std::map<std::int64_t, AnimationHandler>& Handlers() const noexcept { return animationHandlers; }

 private:
  std::map<std::int64_t, AnimationHandler> animationHandlers;
  std::uint64_t lastSerial_ = 0;
};

}  // namespace Corvane
