#pragma once
// Steps a SimGame at its fixed tick rate from real elapsed time (the client's frame loop calls
// Advance each frame). The most recently made runner is the default one, through which client code
// finds the running game; that game also delivers to the running buses and the registered
// listeners (see SimCallbackListener) until its runner goes or another one is made. A runner must
// go before its game. Main thread only.
#include <cstdint>

#include "platform/simfw/session/SimGame.h"

namespace simfw {

class SimRunner {
 public:
  explicit SimRunner(SimGame& game) noexcept;
  ~SimRunner();
  SimRunner(const SimRunner&) = delete;
  SimRunner& operator=(const SimRunner&) = delete;

  // Adds real time and steps the game once per elapsed tick length, at most `maxSteps` times (the
  // rest of a long stall is dropped rather than simulated in a burst). Returns the steps taken.
  int Advance(std::int64_t elapsedMicroseconds, int maxSteps = 4);

  [[nodiscard]] SimGame& Game() noexcept { return game_; }
  // The default runner, or nullptr while none exists.
  [[nodiscard]] static SimRunner* Default() noexcept { return default_; }

 private:
  SimGame& game_;
  std::int64_t accumulated_ = 0;  // microseconds x 65536, so a tick length compares exactly
  static inline SimRunner* default_ = nullptr;
};

}  // namespace simfw
