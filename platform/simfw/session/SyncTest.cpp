/*
 * Simulates each tick once into rings of frames, checksums and inputs, then replays the kept ticks
 * on a separate frame and compares checksums. Start must come before Step, as it builds the frame
 * the first Step copies. After a mismatch Step returns false until Start clears it.
 */
#include "platform/simfw/session/SyncTest.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace simfw {

// The rings need one entry more than the rollback, for the frame the replay starts from: 8 ticks
// back from tick 20 uses frames 12 to 20, nine in all.
SyncTest::SyncTest(const SimSessionConfig& config, std::unique_ptr<SimGameDefinition> definition, int rollbackTicks)
    : definition_(std::move(definition)),
      simulator_(config, *definition_),
      rollbackTicks_(std::max(1, rollbackTicks)),
      checksums_(static_cast<std::size_t>(rollbackTicks_) + 1),
      inputs_(static_cast<std::size_t>(rollbackTicks_) + 1),
      resim_(std::make_unique<Frame>(simulator_.Layout(), definition_->components)),
      dispatcher_(bus_, 0, config.eventsPerTick) {
  for (int i = 0; i <= rollbackTicks_; ++i) {
    history_.push_back(std::make_unique<Frame>(simulator_.Layout(), definition_->components));
  }
}

void SyncTest::Start() {
  tick_ = simulator_.Config().rollbackWindow;
  firstTick_ = tick_;
  Frame& initial = *history_[Slot(tick_)];
  simulator_.Init(initial);
  dispatcher_.DeliverVerified(tick_, simulator_.Events());
  checksums_[Slot(tick_)] = initial.Checksum();
  mismatch_.reset();
}

bool SyncTest::Step() {
  if (mismatch_) return false;
  const std::int32_t next = tick_ + 1;
  TickInput& input = inputs_[Slot(next)];
  input = TickInput{};
  input.tick = next;
  if (source_) source_(next, input);

  Frame& frame = *history_[Slot(next)];
  frame.CopyFrom(*history_[Slot(tick_)]);
  simulator_.Simulate(frame, input, true);
  dispatcher_.DeliverVerified(next, simulator_.Events());
  checksums_[Slot(next)] = frame.Checksum();
  tick_ = next;

  // Roll back as far as the history reaches (the full window once past the start) and compare.
  const std::int32_t from = std::max(firstTick_, tick_ - rollbackTicks_);
  // Near the start the replay is shorter: with first tick 8, tick 10 and a rollback of 8, it
  // starts at 8 and repeats 9 and 10.
  resim_->CopyFrom(*history_[Slot(from)]);
  for (std::int32_t t = from + 1; t <= tick_; ++t) {
    simulator_.Simulate(*resim_, inputs_[Slot(t)], true);
    if (resim_->Checksum() == checksums_[Slot(t)]) continue;
    // Remains the reported region if the checksums differ but no differing region is found.
    FrameDifference difference{"checksum"};
    if (auto found = FindFirstDifference(*history_[Slot(t)], *resim_)) difference = *found;
    spdlog::error("sync test: tick {} differs after a rollback of {} ticks, first in {} (entity {})", t, tick_ - from,
                  difference.region, difference.entity);
    mismatch_ = SyncTestMismatch{t, std::move(difference)};
    return false;
  }
  return true;
}

}  // namespace simfw
