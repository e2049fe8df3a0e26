#pragma once
// What TimerManager finds a timer by. Kept in the frame as an integer: the seven match timers are
// GameTimerEnum's values (0..6); a per-slot family's timer of 0-based slot s is the family's value + s;
// the tackle lock that every role shares is 1200, between the families and never per slot.
#include <cstdint>
#include <limits>

#include "platform/simfw/frame/FrameGlobals.h"
#include "sim/record/Enums.h"

namespace Sim {

// The timer families every slot has one of.
enum class SlotTimer : std::int32_t {
  TacklesPower = 100,
  TrackBallPowerResume = 200,
  TrackBallPowerNeed = 300,
  RunPowerResume = 400,
  RunNeedPower = 500,
  GrabBallCD = 600,
  GiveMeBallCD = 700,
  OnePassBallCD = 900,
  FootBallRight = 1000,
  HoldBallRunNeedPower = 1100,
  PenaltyZoneTimeOut = 1300,
  PenaltyZoneCountdown = 1400,
  AutoPickBall = 1500,
};

class TimerName {
  // Memo numbers: the match timers, the tackle lock, then 20 slots for each family (by hundreds).
  static constexpr std::uint32_t kMatchTimers = 7;
  static constexpr std::uint32_t kTackleLockMemo = kMatchTimers;
  static constexpr std::uint32_t kFirstFamilyMemo = kTackleLockMemo + 1;
  static constexpr std::uint32_t kFamilies = 15;
  static constexpr std::uint32_t kSetRow = 800 / 100 - 1;

 public:
  // The memo number of a name without one (a slot outside 0..19, a match timer outside the enum).
  static constexpr std::uint32_t kNoMemo = std::numeric_limits<std::uint32_t>::max();
  // One past the highest memo number.
  static constexpr std::uint32_t kMemos = kFirstFamilyMemo + kFamilies * simfw::kMaxPlayers;

  // A match timer goes by its enumerator.
  constexpr TimerName(GameTimerEnum timer) noexcept  // NOLINT
      : TimerName(static_cast<std::int32_t>(timer), MatchTimerMemo(timer)) {}
  // The timer of `family` that belongs to `slot` (0-based).
  [[nodiscard]] static constexpr TimerName ForSlot(SlotTimer family, int slot) noexcept {
    const auto value = static_cast<std::int32_t>(family);
    if (slot < 0 || slot >= simfw::kMaxPlayers) return TimerName(value + slot, kNoMemo);
    return TimerName(value + slot, SlotMemo(family, slot));
  }
  // ForSlot(family, slot).Memo() for a slot known to be in 0..19, without the range check.
  [[nodiscard]] static constexpr std::uint32_t SlotMemo(SlotTimer family, int slot) noexcept {
    return kFirstFamilyMemo + FamilyIndex(family) * simfw::kMaxPlayers + static_cast<std::uint32_t>(slot);
  }
  // One bit per family (below 32), for telling sets of families apart.
  [[nodiscard]] static constexpr std::uint32_t FamilyBit(SlotTimer family) noexcept {
    return std::uint32_t{1} << FamilyIndex(family);
  }
  // The memo of a set of `slot`'s timers found together (TimerManager::FindSlotSet); kNoMemo for a slot
  // outside 0..19. Sets take the row of the 800s, which name no family.
  [[nodiscard]] static constexpr std::uint32_t SlotSetMemo(int slot) noexcept {
    if (slot < 0 || slot >= simfw::kMaxPlayers) return kNoMemo;
    return kFirstFamilyMemo + kSetRow * simfw::kMaxPlayers + static_cast<std::uint32_t>(slot);
  }
  // The tackle lock that every role shares.
  [[nodiscard]] static constexpr TimerName CanNotTackle() noexcept {
    return TimerName(1200, kTackleLockMemo);
  }

  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }
  // Which of the frame's lookup memos remembers this name's timer: one number per name, worked out
  // where the name is made so that a lookup does no arithmetic; kNoMemo for none.
  [[nodiscard]] constexpr std::uint32_t Memo() const noexcept { return memo_; }
  friend constexpr bool operator==(TimerName a, TimerName b) noexcept { return a.value_ == b.value_; }

 private:
  [[nodiscard]] static constexpr std::uint32_t FamilyIndex(SlotTimer family) noexcept {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(family) / 100 - 1);
  }
  static_assert(kFamilies <= 32, "a family's bit fits a word");
  [[nodiscard]] static constexpr std::uint32_t MatchTimerMemo(GameTimerEnum timer) noexcept {
    const auto value = static_cast<std::uint32_t>(timer);
    return value < kMatchTimers ? value : kNoMemo;
  }
  constexpr TimerName(std::int32_t value, std::uint32_t memo) noexcept : value_(value), memo_(memo) {}
  std::int32_t value_;
  std::uint32_t memo_;
};

}  // namespace Sim
