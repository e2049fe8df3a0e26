#pragma once
// Builders for tests, benchmarks and tools: the default match data loaded from its asset file, a
// session configuration on the default map, join data for an even red / blue split, seeded inputs,
// and a frame-level driver that simulates ticks with chosen inputs, join data and commands.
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
#include "sim/record/Enums.h"

namespace Sim {
struct GameManager;
}

namespace Sim::Testing {

struct MatchAssets {
  explicit MatchAssets(const std::filesystem::path& file);
  simfw::AssetTypes types;
  simfw::AssetDatabase database;
  bool loaded = false;
};

// `players` slots on the default map, 30 ticks per second.
[[nodiscard]] simfw::SimSessionConfig MatchConfig(int players, std::uint64_t seed = 1);

// Slots 0 .. players/2 - 1 play for red with team indices 1, 2, ..., the rest for blue likewise;
// playerId 1000 + slot.
[[nodiscard]] RuntimePlayer JoinDataFor(int slot, int players);
// The same for `redPlayers` red slots first, then the blue ones.
[[nodiscard]] RuntimePlayer JoinDataForTeams(int slot, int redPlayers);

// A reproducible input for a slot and tick: sticks, buttons and the call button at random.
[[nodiscard]] Input RandomInput(std::uint64_t seed, std::int32_t tick, int slot);

// The stick a role of `teamFlag` pushes to move along the world direction `world` (its ground part,
// same length) at the current half.
[[nodiscard]] SimVector2 StickFor(const GameManager& game, TeamFlag teamFlag, const SimVector3& world) noexcept;

// The stick (at full deflection) that sends a slot's role straight toward `point` on the ground;
// centred once the role is within `near` of it, or when the slot has no role.
[[nodiscard]] SimVector2 StickToward(const simfw::Frame& frame, int slot, const SimVector3& point, SimFixed near) noexcept;

// RandomInput for the holder; a role without the ball sprints at the ball of `last` (the frame
// before the tick) and presses its buttons only near it, so that the roles meet at the ball and take
// it from each other.
[[nodiscard]] Input BallChasingInput(const simfw::Frame& last, std::uint64_t seed, std::int32_t tick, int slot) noexcept;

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
