#pragma once
// A named timer: an entity with this component, found by name through Sim::TimerManager. It
// measures the frame's ElapsedTime (seconds), so it rolls back with the frame. A timer is stopped,
// running, or running and paused. Members in memory and serialised order.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/record/Record.h"

namespace Sim {

struct Timer {
  static constexpr std::string_view kPrototypeName = "Timer_Prototype";

  std::int32_t name = 0;
  SimBool isPause;
  SimBool isRun;
  std::int32_t pad = 0;       // keeps the times aligned; always zero
  SimFixed endTime;           // when it ticks
  SimFixed pauseElapsedTime;  // when the current pause began
  SimFixed pauseTotalTime;    // length of the pauses that ended since the start
  SimFixed startTime;
  SimFixed tickTime;  // the duration

  static constexpr auto Fields() {
    return std::make_tuple(F("name", &Timer::name), F("isPause", &Timer::isPause), F("isRun", &Timer::isRun),
                           F("endTime", &Timer::endTime), F("pauseElapsedTime", &Timer::pauseElapsedTime),
                           F("pauseTotalTime", &Timer::pauseTotalTime), F("startTime", &Timer::startTime),
                           F("tickTime", &Timer::tickTime));
  }

  void Init(std::int32_t timerName, SimFixed duration) noexcept;
  // A running timer is not restarted. Inline with Restart and Stop: every sprint and cooldown starts
  // or restarts a few timers a tick.
  void Start(const simfw::Frame& frame) noexcept {
    if (isRun) return;
    const SimFixed now = frame.ElapsedTime();
    endTime = now + tickTime;
    pauseTotalTime = SimFixed{};
    startTime = now;
    isRun = SimBool::From(true);
    isPause = SimBool{};
  }
  void Pause(const simfw::Frame& frame) noexcept;
  void Resume(const simfw::Frame& frame) noexcept;
  void Restart(const simfw::Frame& frame) noexcept {
    Stop();
    Start(frame);
  }
  void Stop() noexcept {
    isRun = SimBool{};
    isPause = SimBool{};
  }
  // Running, not paused and its end time reached.
  [[nodiscard]] bool IsTick(const simfw::Frame& frame) const noexcept {
    return IsTickAt(frame.ElapsedTime());
  }
  // IsTick when the frame's ElapsedTime is `now`: for asking many timers in one tick.
  [[nodiscard]] bool IsTickAt(SimFixed now) const noexcept { return isRun && !isPause && now >= endTime; }
  [[nodiscard]] bool IsRun() const noexcept { return static_cast<bool>(isRun); }
  // Time run so far without the pauses (one in progress counts); -1 while stopped.
  [[nodiscard]] SimFixed GetTotalTime(const simfw::Frame& frame) const noexcept {
    if (!isRun && !isPause) return SimFixed::FromInt(-1);
    return frame.ElapsedTime() - startTime - pauseTotalTime;
  }
  void SetTickTime(SimFixed duration) noexcept { tickTime = duration; }
};

}  // namespace Sim
