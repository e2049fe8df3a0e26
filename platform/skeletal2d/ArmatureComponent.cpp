/*
 * Plays armature animations as a list of weighted states. FadeIn marks the states it replaces as
 * fading and appends the new one; Advance moves weights and times, drops states whose fade-out has
 * ended and raises completions last. The component owns the states, so a pointer returned by
 * FadeIn is valid only until its state is removed by a fade, Stop, StopAll or SetAnimations.
 */
#include "platform/skeletal2d/ArmatureComponent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace skeletal2d {

void ArmatureComponent::SetAnimations(std::shared_ptr<const AnimationSet> animations) {
  StopAll();
  animations_ = std::move(animations);
}

ArmatureAnimationState* ArmatureComponent::FadeIn(std::string_view name, float fadeInTime, int playTimes, int layer,
                                                   std::string_view group, AnimationFadeOutMode fadeOutMode) {
  const AnimationData* data = animations_ ? animations_->Find(name) : nullptr;
  if (!data) {
    spdlog::error("armature \"{}\" has no animation \"{}\"", GetGameObject()->GetName(), name);
    return nullptr;
  }
  const float fade = fadeInTime < 0.0f ? defaultFadeInTime : fadeInTime;
  // A state already fading out is restarted too. Fading from its present weight, not from 1,
  // avoids a jump in the pose.
  for (auto& state : states_) {
    const bool fades = fadeOutMode == AnimationFadeOutMode::All ||
                       (fadeOutMode == AnimationFadeOutMode::SameLayerAndGroup && state->layer == layer && state->group == group);
    if (!fades) continue;
    state->fadingOut = true;
    state->fadeFrom_ = state->weight;
    state->fadeTime_ = fade;
    state->fadeElapsed_ = 0.0f;
  }
  if (fade <= 0.0f) std::erase_if(states_, [](const auto& s) { return s->fadingOut; });

  auto state = std::make_unique<ArmatureAnimationState>();
  state->name = data->name;
  state->duration = data->duration;
  state->layer = layer;
  state->group = std::string(group);
  state->playTimes = std::max(playTimes, 0);
  state->weight = fade > 0.0f ? 0.0f : 1.0f;
  state->fadeTime_ = fade;
  lastAnimation_ = data->name;
  // The list holds pointers, so a state's address stays the same when the vector grows.
  return states_.emplace_back(std::move(state)).get();
}

void ArmatureComponent::Stop(std::string_view name) {
  std::erase_if(states_, [&](const auto& s) { return s->name == name; });
}

void ArmatureComponent::StopAll() { states_.clear(); }

bool ArmatureComponent::IsPlaying() const noexcept {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->IsPlaying(); });
}

// Searches from the newest state, since one animation may have several; those fading out don't
// count.
const ArmatureAnimationState* ArmatureComponent::LastAnimationState() const noexcept {
  for (auto it = states_.rbegin(); it != states_.rend(); ++it)
    if ((*it)->name == lastAnimation_ && !(*it)->fadingOut) return it->get();
  return nullptr;
}

void ArmatureComponent::Update() { Advance(engine::Time::DeltaTime()); }

void ArmatureComponent::Advance(float seconds) {
  const float dt = seconds * timeScale;
  if (dt <= 0.0f) return;
  // Names are copied and raised after the loop, since a listener may start or stop states and so
  // change states_.
  std::vector<std::string> completed;
  for (auto& state : states_) {
    // Passing this test means fadeTime_ is above 0, so the division is defined. Halfway through, a
    // state fading out from 0.8 has weight 0.4 and one fading in has 0.5.
    if (state->fadeElapsed_ < state->fadeTime_) {
      state->fadeElapsed_ = std::min(state->fadeElapsed_ + dt, state->fadeTime_);
      const float t = state->fadeElapsed_ / state->fadeTime_;
      state->weight = state->fadingOut ? state->fadeFrom_ * (1.0f - t) : t;
    }
    // Both kinds keep their current time; a completed state can still change weight through the
    // fade above.
    if (state->fadingOut || state->completed) continue;
    state->currentTime += dt;
    // A zero-length animation finishes all its loops at once.
    const float loops = state->duration > 0.0f ? std::floor(state->currentTime / state->duration)
                                               : std::numeric_limits<float>::infinity();
    // With a duration of 1.5 and two plays, time 3.1 gives two loops: the state completes and its
    // time is set back to exactly 3.0.
    if (state->playTimes > 0 && loops >= static_cast<float>(state->playTimes)) {
      state->completed = true;
      state->currentPlayTimes = state->playTimes;
      state->currentTime = state->duration * static_cast<float>(state->playTimes);
      completed.push_back(state->name);
    } else if (state->duration > 0.0f) {
      // Reached only with a positive duration, so the infinite loop count of an endless
      // zero-length state is never cast to int.
      state->currentPlayTimes = static_cast<int>(loops);
    }
  }
  std::erase_if(states_, [](const auto& s) { return s->fadingOut && s->fadeElapsed_ >= s->fadeTime_; });
  for (const std::string& name : completed) complete.Invoke(name);
}

void ArmatureComponent::ReadProperties(const engine::PropertyMap& p) {
  timeScale = p.GetFloat("timeScale", timeScale);
  // Setting the property stops every state, even when the path loads no set.
  if (p.Has("animations")) SetAnimations(LoadAnimationSet(p.GetString("animations")));
}

}  // namespace skeletal2d
