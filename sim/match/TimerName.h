#pragma once
// What TimerManager finds a timer by. Kept in the frame as an integer: the seven match timers are
// GameTimerEnum's values (0..6); a per-slot family's timer of 0-based slot s is the family's value + s;
// the tackle lock that every role shares is 1200, between the families and never per slot.
#include <cstdint>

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
 public:
  // A match timer goes by its enumerator.
  constexpr TimerName(GameTimerEnum timer) noexcept : value_(static_cast<std::int32_t>(timer)) {}  // NOLINT
  // The timer of `family` that belongs to `slot` (0-based).
  [[nodiscard]] static constexpr TimerName ForSlot(SlotTimer family, int slot) noexcept {
    return TimerName(static_cast<std::int32_t>(family) + slot);
  }
  // The tackle lock that every role shares.
  [[nodiscard]] static constexpr TimerName CanNotTackle() noexcept { return TimerName(1200); }

  [[nodiscard]] constexpr std::int32_t Value() const noexcept { return value_; }
  friend constexpr bool operator==(TimerName, TimerName) noexcept = default;

 private:
  explicit constexpr TimerName(std::int32_t value) noexcept : value_(value) {}
  std::int32_t value_;
};

}  // namespace Sim
