/*
 * Tracks playback with a state, a clock and one countdown, particleLife_, which stands for all
 * living particles. The control methods only change these fields, on this system and optionally
 * those below it; Update then advances them each frame and moves a finished system to Stopped.
 */
#include "platform/engine/rendering/ParticleSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace engine {

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  // The search may return this system as well, and it has already been handled.
  for (ParticleSystem* system : GetGameObject()->GetComponentsInChildren<ParticleSystem>())
    if (system != this) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    // A resumed system keeps its clock and emitting_, so one paused after its emission ended does
    // not emit again.
    if (s.state_ != State::Paused) {
      s.time_ = 0.0f;
      s.emitting_ = true;
    }
    s.state_ = State::Playing;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& s) {
    s.state_ = State::Stopped;
    s.emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s.particleLife_ = 0.0f;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& s) { s.particleLife_ = 0.0f; });
}

void ParticleSystem::ReadProperties(const PropertyMap& p) {
  // The current value is the fallback, so a missing key changes nothing.
  main_.duration = p.GetFloat("duration", main_.duration);
  main_.loop = p.GetBool("loop", main_.loop);
  main_.startLifetime = p.GetFloat("startLifetime", main_.startLifetime);
  main_.playOnAwake = p.GetBool("playOnAwake", main_.playOnAwake);
  main_.simulationSpeed = p.GetFloat("simulationSpeed", main_.simulationSpeed);
  emissionEnabled_ = p.GetBool("emission", emissionEnabled_);
}

void ParticleSystem::OnEnable() {
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() { Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear); }

void ParticleSystem::Update() {
  if (state_ == State::Paused) return;
  const float dt = Time::DeltaTime() * main_.simulationSpeed;
  // Ageing runs before the refill below and also while stopped, so leftover particles die out
  // after Stop.
  particleLife_ = std::max(particleLife_ - dt, 0.0f);
  if (state_ != State::Playing) return;
  time_ += dt;
  // Refilled before the duration check, so the frame that reaches the end still emits. With
  // duration 5, lifetime 5 and no loop, the system stops at about 10 seconds.
  if (emitting_ && emissionEnabled_) particleLife_ = main_.startLifetime;
  if (emitting_ && !main_.loop && time_ >= main_.duration) emitting_ = false;
  // Subtracting keeps the remainder: 5.1 of 5 seconds becomes 0.1.
  if (main_.loop && time_ >= main_.duration && main_.duration > 0.0f) time_ -= main_.duration;
  if (!emitting_ && particleLife_ <= 0.0f) state_ = State::Stopped;
}

}  // namespace engine
