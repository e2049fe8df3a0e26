/*
 * Turns elapsed real time into game steps and moves the running mark to the newest runner's game.
 */
#include "platform/simfw/session/SimRunner.h"

namespace simfw {

SimRunner::SimRunner(SimGame& game) noexcept : game_(game) {
  if (default_ != nullptr) default_->game_.SetRunning(false);
  default_ = this;
  game_.SetRunning(true);
}

SimRunner::~SimRunner() {
  if (default_ != this) return;
  game_.SetRunning(false);
  default_ = nullptr;
}

int SimRunner::Advance(std::int64_t elapsedMicroseconds, int maxSteps) {
  const std::int64_t tick = game_.VerifiedFrame().TickLength().raw * 1'000'000;
  if (tick <= 0) return 0;
  accumulated_ += elapsedMicroseconds * SimFixed::kOneRaw;
  int steps = 0;
  while (accumulated_ >= tick && steps < maxSteps) {
    accumulated_ -= tick;
    game_.Step();
    ++steps;
  }
  // Keeps only the fraction of a tick: a backlog of 6.5 ticks with maxSteps 4 leaves 2.5 here, cut
  // to 0.5.
  if (accumulated_ >= tick) accumulated_ %= tick;
  return steps;
}

}  // namespace simfw
