// Headless match speed: whole 2 v 2 and 5 v 5 matches on the default data, and beside one plain tick
// the cost of a rollback (restore the verified frame, simulate 8 ticks again), of the restore alone
// (beside a memcpy of as many bytes as it copies, and of the whole arena) and of checking the match's
// invariants after the tick (and of the check alone).
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "platform/simfw/frame/AssetFile.h"
#include "platform/simfw/session/TickSimulator.h"
#include "sim/bots/BotInput.h"
#include "sim/bots/TeamJoinData.h"
#include "sim/checks/MatchInvariants.h"
#include "sim/match/GameManager.h"
#include "sim/setup/MatchData.h"
#include "sim/setup/SystemSetup.h"
#include "sim/testing/MatchHarness.h"

namespace {

using namespace Sim;

constexpr double kTicksPerSecond = 30.0;

const simfw::AssetDatabase& Assets() {
  static const simfw::AssetTypes types = MatchData::MakeAssetTypes();
  static const simfw::AssetDatabase database = [] {
    simfw::AssetDatabase loaded;
    (void)simfw::LoadAssets(MatchData::DefaultBytes(types), types, loaded);
    return loaded;
  }();
  return database;
}

struct Match {
  explicit Match(int players = 4) : players(players) {
    simulator.Init(verified);
    simulator.Attach(predicted);
  }
  // As a relay fills its tick: the players' slots rewritten in place (the encoder writes the whole
  // input buffer, lengths mark the rest unused), the other slots never written.
  void Fill(std::int32_t tick) {
    input.tick = tick;
    const std::span<Input> drawn = std::span(inputs).first(static_cast<std::size_t>(players));
    Bots::RandomInputs(7, tick, drawn);
    for (int slot = 0; slot < players; ++slot) {
      simfw::SlotTickData& data = input.slots[slot];
      data.flags = simfw::kSlotConnected | simfw::kSlotRepeatable;
      data.commandBytes = 0;
      data.playerDataBytes = 0;
      Testing::EncodeInput(drawn[static_cast<std::size_t>(slot)], data);
      if (tick == config.rollbackWindow + 1) Testing::EncodeJoinData(Bots::JoinDataFor(slot, players), data);
    }
  }
  void StepVerified() {
    Fill(verified.Tick() + 1);
    simulator.Simulate(verified, input, true);
  }
  bool Over() { return static_cast<bool>(verified.GetSingleton<GameManager>()->gameOver); }

  int players;
  simfw::SimSessionConfig config = MatchData::SessionConfig(players, 7);
  std::unique_ptr<simfw::SimGameDefinition> definition = MakeGameDefinition(config, Assets());
  simfw::TickSimulator simulator{config, *definition};
  simfw::Frame verified{simulator.Layout(), definition->components};
  simfw::Frame predicted{simulator.Layout(), definition->components};
  simfw::TickInput input;
  std::array<Input, simfw::kMaxPlayers> inputs{};  // the players' drawn inputs of a tick
};

// Argument: the players (2 v 2, 5 v 5).
void BM_WholeMatch(benchmark::State& state) {
  std::int64_t ticks = 0;
  for (auto _ : state) {
    Match match(static_cast<int>(state.range(0)));
    while (!match.Over()) {
      match.StepVerified();
      ++ticks;
    }
  }
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
  state.counters["x_real_time"] =
      benchmark::Counter(static_cast<double>(ticks) / kTicksPerSecond, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatch)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// In play, a minute into the match.
Match& Warm(Match& match) {
  for (int i = 0; i < 60 * 30; ++i) match.StepVerified();
  return match;
}

void BM_PlainTick(benchmark::State& state) {
  Match match;
  Warm(match);
  for (auto _ : state) match.StepVerified();
}
BENCHMARK(BM_PlainTick)->Unit(benchmark::kMicrosecond);

void BM_TickCheckingInvariants(benchmark::State& state) {
  Match match;
  Warm(match);
  for (auto _ : state) {
    match.StepVerified();
    benchmark::DoNotOptimize(Checks::FindInvariantBreach(match.verified));
  }
}
BENCHMARK(BM_TickCheckingInvariants)->Unit(benchmark::kMicrosecond);

// The check alone, over the same frame every time.
void BM_InvariantCheck(benchmark::State& state) {
  Match match;
  Warm(match);
  for (auto _ : state) benchmark::DoNotOptimize(Checks::FindInvariantBreach(match.verified));
}
BENCHMARK(BM_InvariantCheck)->Unit(benchmark::kMicrosecond);

// The predicted frame restored from the verified one, a minute into the match.
void BM_FrameRestore(benchmark::State& state) {
  Match match;
  Warm(match);
  for (auto _ : state) {
    match.predicted.CopyFrom(match.verified);
    benchmark::ClobberMemory();
  }
  state.counters["arena_bytes"] = match.verified.ArenaSize();
  state.counters["used_bytes"] = static_cast<double>(match.verified.UsedBytes());
}
BENCHMARK(BM_FrameRestore)->Unit(benchmark::kMicrosecond);

// Baseline: a memcpy of as many bytes as the restore copies, in one piece.
void BM_UsedBytesMemcpy(benchmark::State& state) {
  Match match;
  Warm(match);
  std::vector<std::byte> to(match.verified.UsedBytes());
  for (auto _ : state) {
    std::memcpy(to.data(), match.verified.ArenaBytes(), to.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UsedBytesMemcpy)->Unit(benchmark::kMicrosecond);

// Baseline: a memcpy of the whole arena.
void BM_WholeArenaMemcpy(benchmark::State& state) {
  Match match;
  std::vector<std::byte> to(match.verified.ArenaSize());
  for (auto _ : state) {
    std::memcpy(to.data(), match.verified.ArenaBytes(), to.size());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholeArenaMemcpy)->Unit(benchmark::kMicrosecond);

void BM_RestoreAndResimulate8(benchmark::State& state) {
  Match match;
  Warm(match);
  for (auto _ : state) {
    match.predicted.CopyFrom(match.verified);
    for (int i = 0; i < 8; ++i) {
      match.Fill(match.predicted.Tick() + 1);
      match.simulator.Simulate(match.predicted, match.input, false);
    }
  }
}
BENCHMARK(BM_RestoreAndResimulate8)->Unit(benchmark::kMicrosecond);

}  // namespace
