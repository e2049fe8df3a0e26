#pragma once
// A button in the simulation's input: the ticks of its last press and release and of the last
// update, kept in the frame so that "pressed this tick" and "released this tick" survive rollback.
// Stored (and hashed) as release tick, press tick, current tick. In the per-tick input exchange a
// button travels as one bit, held or not.
#include <cstdint>

#include "platform/simfw/assets/SimBitStream.h"

namespace simfw {

struct SimButton {
  std::int32_t releaseTick = 0;
  std::int32_t pressTick = 0;
  std::int32_t currentTick = 0;

  // The client's conversion of a held flag, also what one exchanged bit reads back as:
  // held -> release 0, press 1; not held -> release 1, press 0; current tick 1.
  [[nodiscard]] static constexpr SimButton FromHeld(bool held) noexcept {
    return SimButton{held ? 0 : 1, held ? 1 : 0, 1};
  }

  [[nodiscard]] constexpr bool IsHeld() const noexcept { return pressTick > releaseTick; }
  [[nodiscard]] constexpr bool WasPressed() const noexcept { return pressTick == currentTick && pressTick > 0; }
  [[nodiscard]] constexpr bool WasReleased() const noexcept {
    return releaseTick == currentTick && releaseTick > pressTick;
  }

  // The stored button's step at `tick` with the incoming held state: a press is recorded when the
  // button was up (or never used), a release when it was down.
  constexpr void Update(std::int32_t tick, bool held) noexcept {
    currentTick = tick;
    if (held) {
      if (releaseTick > pressTick || (releaseTick == 0 && pressTick == 0)) pressTick = tick;
    } else if (pressTick > releaseTick) {
      releaseTick = tick;
    }
  }

  // The exchange form: one bit, set while held (over a SimBitStream or a SimSizedBitStream).
  template <class Stream>
  void SerializeHeld(Stream& stream) noexcept {
    bool held = IsHeld();
    stream.Serialize(held);
    if (stream.Reading()) *this = FromHeld(held);
  }
  // The snapshot form: the three ticks.
  void Serialize(SimBitStream& stream) noexcept {
    stream.Serialize(releaseTick);
    stream.Serialize(pressTick);
    stream.Serialize(currentTick);
  }
};

}  // namespace simfw
