#pragma once
// The singleton that finds a named timer's entity by its name (TimerName.h), kept as its integer value.
// Every operation on a name without a timer does nothing: tests answer false and GetTotalTime -1.
// The dictionary is changed only through these methods: Find remembers what it found in the frame's
// lookup memos (one per name, TimerName::Memo), which Init and ClearPointers forget.
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/TimerName.h"
#include "sim/record/Record.h"

namespace Sim {

struct Timer;

struct TimerManager {
  static constexpr std::string_view kPrototypeName = "TimerManager_Prototype";

  HeapDictionary<std::int32_t, EntityHandle> timerDic;

  static constexpr auto Fields() { return std::make_tuple(F("timerDic", &TimerManager::timerDic)); }
  void ClearPointers(simfw::Frame& frame) noexcept;

  // The singleton; nullptr (logged) when the map carries none.
  [[nodiscard]] static TimerManager* GetInstance(simfw::Frame& frame) noexcept {
    TimerManager* manager = frame.GetSingleton<TimerManager>();
    if (manager == nullptr) LogMissing();
    return manager;
  }

  // Allocates the dictionary (room for 8, growing).
  void Init(simfw::Frame& frame) noexcept;
  // A new stopped timer under `name`; nullptr when the name already exists (the first one stays) or
  // the frame is full.
  Timer* AddTimer(simfw::Frame& frame, TimerName name, SimFixed tickTime) noexcept;
  // Inline for the remembered answer, which is nearly every call: a tick asks for the same timers.
  [[nodiscard]] Timer* Find(simfw::Frame& frame, TimerName name) noexcept {
    // Only AddTimer changes the dictionary without resetting it, and it creates an entity: while no
    // entity or component has come, gone or moved, a remembered timer is still the name's timer. A
    // filled memo's owner is an allocated dictionary, never the 0 of none.
    const simfw::Frame::LookupMemo* memo = frame.Memo(name.Memo());
    if (memo != nullptr && memo->version == frame.StructureVersion() &&
        memo->owner == timerDic.offset.value) {
      return static_cast<Timer*>(memo->component);
    }
    return FindAndRemember(frame, name);
  }

  void StartTimer(simfw::Frame& frame, TimerName name) noexcept;
  void PauseTimer(simfw::Frame& frame, TimerName name) noexcept;
  void ResumeTimer(simfw::Frame& frame, TimerName name) noexcept;
  void RestartTimer(simfw::Frame& frame, TimerName name) noexcept;
  void StopTimer(simfw::Frame& frame, TimerName name) noexcept;
  // Stops the timer and sets its duration: a running timer must be started again.
  void SetTickTime(simfw::Frame& frame, SimFixed tickTime, TimerName name) noexcept;
  [[nodiscard]] bool IsRun(simfw::Frame& frame, TimerName name) noexcept;
  [[nodiscard]] bool IsTick(simfw::Frame& frame, TimerName name) noexcept;
  [[nodiscard]] SimFixed GetTotalTime(simfw::Frame& frame, TimerName name) noexcept;

 private:
  static void LogMissing() noexcept;
  static_assert(TimerName::kMemos <= simfw::Frame::kLookupMemos, "every timer name has its memo");
  // Find through the dictionary, filling the name's memo.
  [[nodiscard]] Timer* FindAndRemember(simfw::Frame& frame, TimerName name) noexcept;
};

}  // namespace Sim
