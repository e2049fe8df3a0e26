#pragma once
// The engine's random generator: one process-wide xorshift128 state, seeded from the clock when the
// process starts unless InitState sets it (tests). Not for the simulation, which has its own
// generator in the frame. Main thread only.
#include <cstdint>

namespace engine {

class Random {
 public:
  Random() = delete;

  // Restarts the sequence from `seed`: the same seed gives the same numbers.
  static void InitState(int seed) noexcept;
  // An int from min up to but not including max; min when max <= min.
  [[nodiscard]] static int Range(int min, int max) noexcept;
  // A float from min to max, both included (in either order).
  [[nodiscard]] static float Range(float min, float max) noexcept;
  // A float from 0 to 1, both included.
  [[nodiscard]] static float Value() noexcept;

 private:
  [[nodiscard]] static std::uint32_t Next() noexcept;
};

}  // namespace engine
