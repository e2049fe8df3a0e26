#pragma once
// A particle effect. Headless, so no particle is simulated: the system is its playback state,
// its main settings and its emission switch, and it keeps track of when its last particles die.
// Main thread only.
//
// While playing, time advances by the scaled frame time x simulationSpeed; a system that does not
// loop stops emitting at `duration`. Particles emitted while the emission switch is on live
// `startLifetime` seconds after the last of them. A system is stopped (IsStopped) once it is not
// playing and its last particles have died: a non-looping one that ran its course, or one stopped
// by Stop (at once with StopEmittingAndClear, once its particles die with StopEmitting). With
// playOnAwake it plays when enabled; disabling it stops and clears it.
#include "platform/engine/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of emission of one cycle
    bool loop = true;
    float startLifetime = 5.0f;  // seconds a particle lives
    bool playOnAwake = true;
    float simulationSpeed = 1.0f;
  };

  // The emission switch of a system. Copies act on the same system; one of a destroyed system
  // reads false and ignores writes.
  class EmissionModule {
   public:
    [[nodiscard]] bool Enabled() const noexcept { return system_ && system_->emissionEnabled_; }
    void SetEnabled(bool enabled) noexcept {
      if (system_) system_->emissionEnabled_ = enabled;
    }

   private:
    friend class ParticleSystem;
    explicit EmissionModule(ParticleSystem* system) : system_(system) {}
    Ref<ParticleSystem> system_;
  };

  [[nodiscard]] MainModule& Main() noexcept { return main_; }
  [[nodiscard]] const MainModule& Main() const noexcept { return main_; }
  [[nodiscard]] EmissionModule Emission() { return EmissionModule(this); }

  // withChildren: also every particle system below this object (active ones).
  // Starts from time 0, or resumes a paused system.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  // Removes the particles alive; playback goes on.
  void Clear(bool withChildren = true);

  [[nodiscard]] bool IsPlaying() const noexcept { return state_ == State::Playing; }
  [[nodiscard]] bool IsPaused() const noexcept { return state_ == State::Paused; }
  [[nodiscard]] bool IsStopped() const noexcept { return state_ == State::Stopped && particleLife_ <= 0.0f; }
  // Playing and within its emission time, whatever the emission switch says.
  [[nodiscard]] bool IsEmitting() const noexcept { return state_ == State::Playing && emitting_; }
  // Playing, or particles still alive.
  [[nodiscard]] bool IsAlive() const noexcept { return state_ == State::Playing || particleLife_ > 0.0f; }
  // Seconds into the current cycle of playback.
  [[nodiscard]] float GetTime() const noexcept { return time_; }

  // "duration", "loop", "startLifetime", "playOnAwake", "simulationSpeed", "emission" (the switch).
  void ReadProperties(const PropertyMap& properties) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class F>
  void ForEach(bool withChildren, F&& f);

  MainModule main_;
  bool emissionEnabled_ = true;
  State state_ = State::Stopped;
  bool emitting_ = false;
  float time_ = 0.0f;
  float particleLife_ = 0.0f;  // seconds until the last particle alive dies
};

}  // namespace engine
