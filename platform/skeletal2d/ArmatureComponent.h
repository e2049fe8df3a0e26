#pragma once
// The 2D armature runtime, headless: a behaviour component on the object it animates, playing the
// animations of its AnimationSet by name, as state. Advanced in its Update by the scaled frame time
// times its own time scale.
//
// Animation states: FadeIn adds a state for the animation on a layer and group, fading its weight
// from 0 to 1 over the fade time while the states it fades out (by the fade-out mode) go from their
// weight to 0 and are then removed; a fade time of 0 switches at once. A state plays `playTimes`
// loops and then completes, holding its last frame (0 or less: loops without end); it counts the
// loops it has finished. Completion raises the "complete" event once, with the animation's name,
// after the update that reached it. Play(name) is FadeIn with no fade over every other state.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/skeletal2d/AnimationSet.h"
#include "platform/skeletal2d/CallbackList.h"

namespace skeletal2d {

enum class AnimationFadeOutMode : std::uint8_t {
  None,               // nothing else fades out
  SameLayerAndGroup,  // states on the same layer and in the same group
  All,                // every other state
};

struct ArmatureAnimationState {
  std::string name;
  float duration = 0.0f;
  int layer = 0;
  std::string group;
  int playTimes = 0;         // 0: without end
  float currentTime = 0.0f;  // seconds since it began
  int currentPlayTimes = 0;  // loops finished
  float weight = 1.0f;
  bool fadingOut = false;
  bool completed = false;

  // Not completed and not fading out.
  [[nodiscard]] bool IsPlaying() const noexcept { return !completed && !fadingOut; }

 private:
  friend class ArmatureComponent;
  float fadeTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float fadeFrom_ = 0.0f;
};

class ArmatureComponent : public engine::Behaviour {
 public:
  [[nodiscard]] const std::shared_ptr<const AnimationSet>& Animations() const noexcept { return animations_; }
  // Stops every state.
  void SetAnimations(std::shared_ptr<const AnimationSet> animations);

  // Null (logged) for an animation the set lacks. A fade time below 0 is the default fade time.
  ArmatureAnimationState* FadeIn(std::string_view name, float fadeInTime = -1.0f, int playTimes = -1, int layer = 0,
                                 std::string_view group = {},
                                 AnimationFadeOutMode fadeOutMode = AnimationFadeOutMode::SameLayerAndGroup);
  ArmatureAnimationState* Play(std::string_view name, int playTimes = -1) {
    return FadeIn(name, 0.0f, playTimes, 0, {}, AnimationFadeOutMode::All);
  }
  // Removes the states of that animation / every state, without raising events.
  void Stop(std::string_view name);
  void StopAll();

  // Any state playing.
  [[nodiscard]] bool IsPlaying() const noexcept;
  // The animation last faded in ("" before any).
  [[nodiscard]] const std::string& LastAnimationName() const noexcept { return lastAnimation_; }
  // Its state while it exists; null otherwise.
  [[nodiscard]] const ArmatureAnimationState* LastAnimationState() const noexcept;
  [[nodiscard]] const std::vector<std::unique_ptr<ArmatureAnimationState>>& States() const noexcept { return states_; }

  // The "complete" event; listeners get the completed animation's name.
  CallbackList<const std::string&> complete;
  float timeScale = 1.0f;
  float defaultFadeInTime = 0.0f;

  // Advances every state by `seconds` (times timeScale), then raises the events.
  void Advance(float seconds);

  // "animations": built-in resource path of an AnimationSet; "timeScale".
  void ReadProperties(const engine::PropertyMap& properties) override;

 protected:
  void Update() override;

 private:
  std::shared_ptr<const AnimationSet> animations_;
  std::vector<std::unique_ptr<ArmatureAnimationState>> states_;
  std::string lastAnimation_;
};

}  // namespace skeletal2d
