#pragma once
// The framework's interval ticker: every `interval` seconds of scaled frame time (and once at
// once when started) it calls TimerUpdate on each registered, unstopped target, in registration
// order. Entries marked for removal go at the end of the next tick. Started at its first frame
// with AppConst::TimerInterval seconds; not added at start-up (scripts reach it by key).
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/Base.h"

namespace Corvane {

class ITimerBehaviour {
 public:
  virtual ~ITimerBehaviour() = default;
  virtual void TimerUpdate() = 0;
};

struct TimerInfo {
  TimerInfo(std::string name, ITimerBehaviour* timerTarget) : className(std::move(name)), target(timerTarget) {}
  std::int64_t tick = 0;  // ticks delivered so far
  bool stop = false;      // skipped while set
  bool delete_ = false;   // removed at the end of the next tick
  std::string className;  // informational
  // Must outlive its registration; a null target is skipped.
  ITimerBehaviour* target;
};

class TimerManager : public Manager {
 public:
  // Ticks now and then every `value` seconds; a value of 0 or less is refused (logged).
  void StartTimer(float value);
  void StopTimer() noexcept { running_ = false; }
  [[nodiscard]] float Interval() const noexcept { return interval; }
  // Changes the stored interval without restarting anything.
  void SetInterval(float value) noexcept { interval = value; }

  // Entries are compared by identity. Add appends unless listed; the others act only on listed ones.
  void AddTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void RemoveTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void StopTimerEvent(const std::shared_ptr<TimerInfo>& info);
  void ResumeTimerEvent(const std::shared_ptr<TimerInfo>& info);
  // One tick.
  void Run();

 protected:
  void Start() override;
  void Update() override;

 private:
  [[nodiscard]] TimerInfo* Listed(const std::shared_ptr<TimerInfo>& info) const noexcept;

  float interval = 0.0f;
  bool running_ = false;
  float period_ = 0.0f;      // of the running repeat
  float sinceTick_ = 0.0f;
  std::vector<std::shared_ptr<TimerInfo>> objects;
};

}  // namespace Corvane
