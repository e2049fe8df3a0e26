#pragma once
// The singleton that finds a named timer's entity by its integer name. Every operation on a name
// without a timer does nothing: tests answer false and GetTotalTime -1.
//
// Names (0-based slot s): the match timers 0..6 (GameTimerEnum), s + 100 .. s + 1500 for the per-slot
// families and 1200 for the global tackle lock; see the constants below.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "sim/record/Record.h"

namespace simfw {
class Frame;
}

namespace Sim {

struct Timer;

namespace TimerId {
inline constexpr int kTacklesPower = 100;
inline constexpr int kTrackBallPowerResume = 200;
inline constexpr int kTrackBallPowerNeed = 300;
inline constexpr int kRunPowerResume = 400;
inline constexpr int kRunNeedPower = 500;
inline constexpr int kGrabBallCD = 600;
inline constexpr int kGiveMeBallCD = 700;
inline constexpr int kOnePassBallCD = 900;
inline constexpr int kFootBallRight = 1000;
inline constexpr int kHoldBallRunNeedPower = 1100;
inline constexpr int kCanNotTackle = 1200;  // global, not per slot
inline constexpr int kPenaltyZoneTimeOut = 1300;
inline constexpr int kPenaltyZoneCountdown = 1400;
inline constexpr int kAutoPickBall = 1500;
}  // namespace TimerId

struct TimerManager {
  static constexpr std::string_view kPrototypeName = "TimerManager_Prototype";

  HeapDictionary<std::int32_t, EntityHandle> timerDic;

  static constexpr auto Fields() { return std::make_tuple(F("timerDic", &TimerManager::timerDic)); }
  void ClearPointers(simfw::Frame& frame) noexcept;

  // The singleton; nullptr (logged) when the map carries none.
  [[nodiscard]] static TimerManager* GetInstance(simfw::Frame& frame) noexcept;

  // Allocates the dictionary (room for 8, growing).
  void Init(simfw::Frame& frame) noexcept;
  // A new stopped timer under `name`; nullptr when the name already exists (the first one stays) or
  // the frame is full.
  Timer* AddTimer(simfw::Frame& frame, std::int32_t name, SimFixed tickTime) noexcept;
  [[nodiscard]] Timer* Find(simfw::Frame& frame, std::int32_t name) noexcept;

  void StartTimer(simfw::Frame& frame, std::int32_t name) noexcept;
  void PauseTimer(simfw::Frame& frame, std::int32_t name) noexcept;
  void ResumeTimer(simfw::Frame& frame, std::int32_t name) noexcept;
  void RestartTimer(simfw::Frame& frame, std::int32_t name) noexcept;
  void StopTimer(simfw::Frame& frame, std::int32_t name) noexcept;
  // Stops the timer and sets its duration: a running timer must be started again.
  void SetTickTime(simfw::Frame& frame, SimFixed tickTime, std::int32_t name) noexcept;
  [[nodiscard]] bool IsRun(simfw::Frame& frame, std::int32_t name) noexcept;
  [[nodiscard]] bool IsTick(simfw::Frame& frame, std::int32_t name) noexcept;
  [[nodiscard]] SimFixed GetTotalTime(simfw::Frame& frame, std::int32_t name) noexcept;
};

}  // namespace Sim
