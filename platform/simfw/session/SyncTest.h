#pragma once
// Sync-test session: simulates every tick verified with inputs from a source, then rolls back
// `rollbackTicks` ticks, simulates them again with the same inputs and compares each re-simulated
// frame's checksum with the first run's. A mismatch stops the test and names the tick and the first
// component (and entity) whose bytes differ. Re-simulations deliver no events; the first run
// delivers them as a verified session would.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/simfw/frame/FrameDiff.h"
#include "platform/simfw/session/EventDispatcher.h"
#include "platform/simfw/session/SimEventBus.h"
#include "platform/simfw/session/TickSimulator.h"

namespace simfw {

struct SyncTestMismatch {
  std::int32_t tick = 0;
  FrameDifference difference;
};

class SyncTest {
 public:
  // Fills the tick's input (flags, encoded records) for every slot.
  using InputSource = std::function<void(std::int32_t tick, TickInput& input)>;

  SyncTest(const SimSessionConfig& config, std::unique_ptr<SimGameDefinition> definition, int rollbackTicks = 8);

  void SetInputSource(InputSource source) { source_ = std::move(source); }
  void Start();
  // One tick plus its rollback check; false once a mismatch was found.
  bool Step();

  [[nodiscard]] const std::optional<SyncTestMismatch>& Mismatch() const noexcept { return mismatch_; }
  [[nodiscard]] const Frame& Current() const noexcept { return *history_[Slot(tick_)]; }
  [[nodiscard]] std::int32_t Tick() const noexcept { return tick_; }
  [[nodiscard]] SimEventBus& Events() noexcept { return bus_; }
  [[nodiscard]] TickSimulator& Simulator() noexcept { return simulator_; }

 private:
  [[nodiscard]] std::size_t Slot(std::int32_t tick) const noexcept {
    return static_cast<std::size_t>(tick) % history_.size();
  }

  std::unique_ptr<SimGameDefinition> definition_;
  TickSimulator simulator_;
  int rollbackTicks_;
  std::vector<std::unique_ptr<Frame>> history_;  // frames of the last rollbackTicks + 1 ticks
  std::vector<std::uint64_t> checksums_;
  std::vector<TickInput> inputs_;
  std::unique_ptr<Frame> resim_;
  SimEventBus bus_;
  EventDispatcher dispatcher_;
  InputSource source_;
  std::int32_t tick_ = 0;
  std::int32_t firstTick_ = 0;
  std::optional<SyncTestMismatch> mismatch_;
};

}  // namespace simfw
