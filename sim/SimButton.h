#pragma once
// A button whose history the frame keeps as tick numbers: held while press tick > release tick,
// pressed in this tick when press tick equals the current tick and is above 0, released in this tick
// when release tick equals the current tick and is above the press tick.
#include <cstdint>
#include <tuple>

#include "sim/Record.h"

namespace Sim {

struct SimButton {
  std::int32_t releaseTick = 0;
  std::int32_t pressTick = 0;
  std::int32_t currentTick = 0;

  static constexpr auto Fields() {
    return std::make_tuple(F("releaseTick", &SimButton::releaseTick), F("pressTick", &SimButton::pressTick),
                           F("currentTick", &SimButton::currentTick));
  }

  // Records tick `tick` with the incoming held state: a new press when the button was up (or never
  // touched), a release when it was down.
  constexpr void Update(std::int32_t tick, bool held) noexcept {
    currentTick = tick;
    if (held) {
      if (releaseTick > pressTick || (releaseTick == 0 && pressTick == 0)) pressTick = tick;
    } else if (pressTick > releaseTick) {
      releaseTick = tick;
    }
  }
  [[nodiscard]] constexpr bool IsDown() const noexcept { return pressTick > releaseTick; }
  [[nodiscard]] constexpr bool WasPressed() const noexcept {
    return pressTick == currentTick && pressTick > 0;
  }
  [[nodiscard]] constexpr bool WasReleased() const noexcept {
    return releaseTick == currentTick && releaseTick > pressTick;
  }
  friend constexpr bool operator==(const SimButton&, const SimButton&) noexcept = default;
};

}  // namespace Sim
