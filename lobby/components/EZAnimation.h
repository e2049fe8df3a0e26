#pragma once
// A phase-based animator: an ordered list of phases, each taking a value from its start to its end
// over its duration along a curve (the curve gives the fraction at a time in seconds: 0 = start,
// 1 = end; a phase of duration 0 or less is at its end at once). Subclasses apply the value.
//
// The clock (updateMode): 0 frame updates on scaled time, 1 physics steps on the fixed step, 2 frame
// updates on unscaled time. Each tick of a running animator adds the time, evaluates the fraction,
// applies it, and ends the phase once its time is past the duration (strictly); the time beyond is
// dropped and the next phase starts at 0, first applied at the next tick. After the last phase the
// end event is raised (once per cycle), then the animator restarts (loop) or stops.
//
// States: not started (0) -> Running (StartPhase) <-> Paused (Pause / Resume); Running -> Stopped at
// the end without loop or by Stop; Stopped or not started -> Running by StartPhase. It starts
// itself on its first frame, and again on every enable with restartOnEnable. Stopping keeps what
// the last update applied. An empty phase list never runs.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/ui/Event.h"

namespace EZComponent::EZAnimation {

enum class Status : std::int32_t { Running = 1, Paused = 2, Stopped = 3 };

struct IEZAnimation {
  virtual ~IEZAnimation() = default;
  [[nodiscard]] virtual Status status() const = 0;
  [[nodiscard]] virtual int currentIndex() const = 0;
  [[nodiscard]] virtual float time() const = 0;
  [[nodiscard]] virtual float frameValue() const = 0;
  virtual void StartPhase(int index) = 0;
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Stop() = 0;
};

template <class T>
class Phase {
 public:
  [[nodiscard]] const T& startValue() const noexcept { return m_StartValue; }
  void SetStartValue(T value) { m_StartValue = std::move(value); }
  [[nodiscard]] const T& endValue() const noexcept { return m_EndValue; }
  void SetEndValue(T value) { m_EndValue = std::move(value); }
  [[nodiscard]] float duration() const noexcept { return m_Duration; }
  // Negative durations store 0.
  void SetDuration(float seconds) noexcept { m_Duration = seconds < 0.0f ? 0.0f : seconds; }
  // A curve without keys reads 0: the phase holds its start value.
  [[nodiscard]] const engine::AnimationCurve& curve() const noexcept { return m_Curve; }
  void SetCurve(engine::AnimationCurve curve) { m_Curve = std::move(curve); }

 private:
  T m_StartValue{};
  T m_EndValue{};
  float m_Duration = 0.0f;
  engine::AnimationCurve m_Curve;
};

enum class UpdateMode : std::int32_t { Normal = 0, Physics = 1, Unscaled = 2 };

template <class T, class U>
class EZAnimation : public engine::Behaviour, public IEZAnimation {
 public:
  // Raised, without arguments, when the last phase ends.
  ui::Event<> onAnimationEndEvent;

  [[nodiscard]] bool loop() const noexcept { return m_Loop; }
  void SetLoop(bool value) noexcept { m_Loop = value; }
  [[nodiscard]] bool restartOnEnable() const noexcept { return m_RestartOnEnable; }
  void SetRestartOnEnable(bool value) noexcept { m_RestartOnEnable = value; }
  [[nodiscard]] UpdateMode updateMode() const noexcept { return m_UpdateMode; }
  void SetUpdateMode(UpdateMode mode) noexcept { m_UpdateMode = mode; }
  [[nodiscard]] const std::vector<U>& phaseList() const noexcept { return m_PhaseList; }
  void SetPhaseList(std::vector<U> phases) { m_PhaseList = std::move(phases); }

  [[nodiscard]] Status status() const override { return m_Status; }
  [[nodiscard]] int currentIndex() const override { return m_CurrentIndex; }
  [[nodiscard]] float time() const override { return m_Time; }
  [[nodiscard]] float frameValue() const override { return m_FrameValue; }
  // The phase at currentIndex once started or stopped; null before, and with no phase there.
  [[nodiscard]] const U* currentPhase() const noexcept {
    return m_HasPhase && m_CurrentIndex >= 0 && m_CurrentIndex < static_cast<int>(m_PhaseList.size())
               ? &m_PhaseList[static_cast<std::size_t>(m_CurrentIndex)]
               : nullptr;
  }
  [[nodiscard]] bool IsRunning() const noexcept { return currentPhase() && m_Status == Status::Running; }

  // Outside 0 .. count - 1: nothing.
  void StartPhase(int index) override {
    if (index < 0 || index >= static_cast<int>(m_PhaseList.size())) return;
    m_Status = Status::Running;
    m_CurrentIndex = index;
    m_HasPhase = true;
    OnPhaseStart();
  }
  void Pause() override {
    if (m_Status == Status::Running) m_Status = Status::Paused;
  }
  void Resume() override {
    if (m_Status == Status::Paused) m_Status = Status::Running;
  }
  void Stop() override {
    m_Status = Status::Stopped;
    m_CurrentIndex = 0;
    m_HasPhase = !m_PhaseList.empty();
    m_Time = 0.0f;
    m_FrameValue = 0.0f;
  }

  // "loop", "restartOnEnable", "updateMode" (0..2); the phases as "phases.N.duration" (up to the
  // first missing N), "phases.N.curve.K" = time,value,inTangent,outTangent (up to the first
  // missing K) and the start and end values each animator reads (ReadValue).
  void ReadProperties(const engine::PropertyMap& p) override {
    m_Loop = p.GetBool("loop", m_Loop);
    m_RestartOnEnable = p.GetBool("restartOnEnable", m_RestartOnEnable);
    const int mode = p.GetInt("updateMode", static_cast<int>(m_UpdateMode));
    m_UpdateMode = mode >= 0 && mode <= 2 ? static_cast<UpdateMode>(mode) : m_UpdateMode;
    if (!p.Has("phases.0.duration")) return;
    m_PhaseList.clear();
    for (int n = 0;; ++n) {
      const std::string prefix = "phases." + std::to_string(n) + ".";
      if (!p.Has(prefix + "duration")) break;
      U& phase = m_PhaseList.emplace_back();
      phase.SetDuration(p.GetFloat(prefix + "duration", 0.0f));
      phase.SetStartValue(ReadValue(p, prefix + "start", phase.startValue()));
      phase.SetEndValue(ReadValue(p, prefix + "end", phase.endValue()));
      engine::AnimationCurve curve;
      for (int k = 0;; ++k) {
        const std::string key = prefix + "curve." + std::to_string(k);
        if (!p.Has(key)) break;
        const engine::Vector4 v = p.GetVector4(key, {});
        curve.AddKey({v.x, v.y, v.z, v.w});
      }
      phase.SetCurve(std::move(curve));
    }
  }

 protected:
  void Start() override { StartPhase(0); }
  void OnEnable() override {
    if (m_RestartOnEnable) StartPhase(0);
  }
  void Update() override {
    if (m_UpdateMode == UpdateMode::Physics || !IsRunning()) return;
    m_Time += m_UpdateMode == UpdateMode::Unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    UpdatePhase();
  }
  void FixedUpdate() override {
    if (m_UpdateMode != UpdateMode::Physics || !IsRunning()) return;
    m_Time += engine::Time::FixedDeltaTime();
    UpdatePhase();
  }

  virtual void UpdatePhase() {
    const U& phase = *currentPhase();
    m_FrameValue = phase.duration() <= 0.0f ? 1.0f : phase.curve().Evaluate(m_Time);
    OnPhaseUpdate();
    if (m_Time > phase.duration()) EndPhase();
  }
  virtual void EndPhase() {
    OnPhaseEnd();
    ++m_CurrentIndex;
    if (m_CurrentIndex < static_cast<int>(m_PhaseList.size())) {
      StartPhase(m_CurrentIndex);
      return;
    }
    onAnimationEndEvent.Invoke();
    if (m_Loop) {
      StartPhase(0);
    } else {
      Stop();
    }
  }
  virtual void OnPhaseStart() { m_Time = 0.0f; }
  // Applies frameValue of the current phase to the animated object.
  virtual void OnPhaseUpdate() = 0;
  virtual void OnPhaseEnd() {}
  // A phase's start or end value from the template ("<prefix>.<field>").
  [[nodiscard]] virtual T ReadValue(const engine::PropertyMap& p, const std::string& prefix, const T& fallback) const = 0;

 private:
  bool m_Loop = false;
  bool m_RestartOnEnable = false;
  UpdateMode m_UpdateMode = UpdateMode::Normal;
  std::vector<U> m_PhaseList;
  Status m_Status{};
  int m_CurrentIndex = 0;
  bool m_HasPhase = false;
  float m_Time = 0.0f;
  float m_FrameValue = 0.0f;
};

}  // namespace EZComponent::EZAnimation
