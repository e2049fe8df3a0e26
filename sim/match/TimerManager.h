#pragma once
// The singleton that finds a named timer's entity by its name (TimerName.h), kept as its integer value.
// Every operation on a name without a timer does nothing: tests answer false and GetTotalTime -1.
// The dictionary is changed only through these methods: Find remembers what it found, or that it
// found nothing, in the frame's lookup memos (one per name, TimerName::Memo), which Init and
// ClearPointers forget.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "platform/simfw/frame/Frame.h"
#include "sim/match/SingletonMemo.h"
#include "sim/match/Timer.h"
#include "sim/match/TimerName.h"
#include "sim/record/Record.h"

namespace Sim {

struct TimerManager {
  static constexpr std::string_view kPrototypeName = "TimerManager_Prototype";

  HeapDictionary<std::int32_t, EntityHandle> timerDic;

  static constexpr auto Fields() { return std::make_tuple(F("timerDic", &TimerManager::timerDic)); }
  void ClearPointers(simfw::Frame& frame) noexcept;

  // The singleton; nullptr (logged) when the map carries none. Remembered (SingletonMemo).
  [[nodiscard]] static TimerManager* GetInstance(simfw::Frame& frame) noexcept {
    return RememberedSingleton<TimerManager>(frame, SingletonMemo::TimerManager, &LogMissing);
  }

  // Allocates the dictionary (room for 8, growing).
  void Init(simfw::Frame& frame) noexcept;
  // A new stopped timer under `name`; nullptr when the name already exists (the first one stays) or
  // the frame is full.
  Timer* AddTimer(simfw::Frame& frame, TimerName name, SimFixed tickTime) noexcept;
  // Inline for the remembered answer, which is nearly every call: a tick asks for the same timers.
  [[nodiscard]] Timer* Find(simfw::Frame& frame, TimerName name) noexcept {
    // Only AddTimer changes the dictionary without resetting it, and it creates an entity: while no
    // entity or component has come, gone or moved, a remembered answer (a timer or none) still holds. A
    // filled memo's owner is an allocated dictionary, never the 0 of none.
    const simfw::Frame::LookupMemo* memo = frame.Memo(name.Memo());
    if (memo != nullptr && Remembers(frame, *memo)) return static_cast<Timer*>(memo->component);
    return FindAndRemember(frame, name);
  }
  // What Find answers for `slot`'s timer of each of `families`, in order. The slot's set memo
  // (TimerName::SlotSetMemo) remembers for which families every name's own memo was filled at the
  // current structure version from this dictionary: while that holds for the same families, the memos
  // still hold the answers and one check stands for all of them.
  template <std::size_t N>
  void FindSlotSet(simfw::Frame& frame, int slot, const std::array<SlotTimer, N>& families,
                   std::array<Timer*, N>& found) noexcept {
    std::uint32_t bits = 0;
    for (const SlotTimer family : families) bits |= TimerName::FamilyBit(family);
    simfw::Frame::LookupMemo* set = frame.Memo(TimerName::SlotSetMemo(slot));
    if (set != nullptr && Remembers(frame, *set) && set->entry == bits) {
      for (std::size_t i = 0; i < N; ++i) {
        found[i] = static_cast<Timer*>(frame.Memo(TimerName::SlotMemo(families[i], slot))->component);
      }
      return;
    }
    bool remembered = set != nullptr;
    for (std::size_t i = 0; i < N; ++i) {
      const TimerName name = TimerName::ForSlot(families[i], slot);
      found[i] = Find(frame, name);
      const simfw::Frame::LookupMemo* memo = frame.Memo(name.Memo());
      remembered = remembered && memo != nullptr && Remembers(frame, *memo);
    }
    if (remembered) {
      set->version = frame.StructureVersion();
      set->owner = timerDic.offset.value;
      set->entry = bits;
    }
  }

  // Inline, like Find: starts, restarts and stops come a few a tick.
  void StartTimer(simfw::Frame& frame, TimerName name) noexcept {
    if (Timer* timer = Find(frame, name)) timer->Start(frame);
  }
  void PauseTimer(simfw::Frame& frame, TimerName name) noexcept;
  void ResumeTimer(simfw::Frame& frame, TimerName name) noexcept;
  void RestartTimer(simfw::Frame& frame, TimerName name) noexcept {
    if (Timer* timer = Find(frame, name)) timer->Restart(frame);
  }
  void StopTimer(simfw::Frame& frame, TimerName name) noexcept {
    if (Timer* timer = Find(frame, name)) timer->Stop();
  }
  // Stops the timer and sets its duration: a running timer must be started again.
  void SetTickTime(simfw::Frame& frame, SimFixed tickTime, TimerName name) noexcept;
  // Inline, like Find: the match asks these of a few timers every tick.
  [[nodiscard]] bool IsRun(simfw::Frame& frame, TimerName name) noexcept {
    const Timer* timer = Find(frame, name);
    return timer != nullptr && timer->IsRun();
  }
  [[nodiscard]] bool IsTick(simfw::Frame& frame, TimerName name) noexcept {
    const Timer* timer = Find(frame, name);
    return timer != nullptr && timer->IsTick(frame);
  }
  [[nodiscard]] SimFixed GetTotalTime(simfw::Frame& frame, TimerName name) noexcept {
    const Timer* timer = Find(frame, name);
    return timer == nullptr ? SimFixed::FromInt(-1) : timer->GetTotalTime(frame);
  }

 private:
  static void LogMissing() noexcept;
  static_assert(TimerName::kMemos <= simfw::Frame::kLookupMemos, "every timer name has its memo");
  [[nodiscard]] bool Remembers(const simfw::Frame& frame, const simfw::Frame::LookupMemo& memo) const noexcept {
    return memo.version == frame.StructureVersion() && memo.owner == timerDic.offset.value;
  }
  // Find through the dictionary, filling the name's memo.
  [[nodiscard]] Timer* FindAndRemember(simfw::Frame& frame, TimerName name) noexcept;
};

}  // namespace Sim
