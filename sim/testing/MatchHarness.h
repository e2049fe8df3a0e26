#pragma once
// Builders for tests, benchmarks and fuzzers: the default match data loaded from its asset file,
// encoders into a slot's tick data, and a frame-level driver that simulates ticks with chosen inputs,
// join data and commands. The headless players' input and join data are in sim/bots/.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/simfw/assets/AssetDatabase.h"
#include "platform/simfw/frame/AssetTypes.h"
#include "platform/simfw/frame/Frame.h"
#include "platform/simfw/session/SimGameDefinition.h"
#include "platform/simfw/session/TickInput.h"
#include "platform/simfw/session/TickSimulator.h"
#include "sim/io/Input.h"
#include "sim/io/RuntimePlayer.h"

namespace Sim::Testing {

struct MatchAssets {
  explicit MatchAssets(const std::filesystem::path& file);
  simfw::AssetTypes types;
  simfw::AssetDatabase database;
  bool loaded = false;
};

// Encoders into a slot's tick data; false when the record does not fit.
bool EncodeInput(const Input& input, simfw::SlotTickData& out);
bool EncodeJoinData(const RuntimePlayer& player, simfw::SlotTickData& out);
bool EncodeCommand(const simfw::SimGameDefinition& definition, const simfw::SimCommand& command,
                   simfw::SlotTickData& out);

// Steps one frame tick by tick; the events of the last tick are kept.
class MatchDriver {
 public:
  MatchDriver(const simfw::AssetDatabase& assets, int players, std::uint64_t seed = 1);

  // The next tick's data per slot, all connected with no input until changed.
  [[nodiscard]] simfw::TickInput& Next() noexcept { return next_; }
  void Join(int slot, const RuntimePlayer& player) { EncodeJoinData(player, next_.slots[slot]); }
  // The input a slot sends on this and every later tick until set again (none at first).
  void SetInput(int slot, const Input& input);
  void Command(int slot, const simfw::SimCommand& command) {
    EncodeCommand(*definition_, command, next_.slots[slot]);
  }
  // Simulates the next tick and clears the prepared data.
  void Step(bool verified = true);
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }

  [[nodiscard]] simfw::Frame& Frame() noexcept { return *frame_; }
  [[nodiscard]] const simfw::SimGameDefinition& Definition() const noexcept { return *definition_; }
  [[nodiscard]] simfw::SimGameDefinition& Definition() noexcept { return *definition_; }
  [[nodiscard]] std::span<const simfw::EventRecord> Events() const noexcept { return simulator_->Events(); }
  // Events of class E raised by the last tick (or Init), in order.
  template <class E>
  [[nodiscard]] std::vector<E> EventsOf() const {
    std::vector<E> found;
    for (const auto& record : Events()) {
      if (record.Event().id == E::kId) found.push_back(record.As<E>());
    }
    return found;
  }

 private:
  void ResetNext();

  simfw::SimSessionConfig config_;
  std::unique_ptr<simfw::SimGameDefinition> definition_;
  std::unique_ptr<simfw::TickSimulator> simulator_;
  std::unique_ptr<simfw::Frame> frame_;
  simfw::TickInput next_;
  std::array<Input, simfw::kMaxPlayers> inputs_{};
};

}  // namespace Sim::Testing
