#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/simfw/session/EventDispatcher.h"
#include "platform/simfw/session/TickSimulator.h"
#include "platform/simfw/testing/ToyGame.h"

namespace {

using namespace simfw;
using namespace simfw::toy;

// A toy match with 16 players, warmed up to a steady mix of players and bullets.
struct Match {
  Match() {
    simulator.Attach(predicted);
    for (int i = 0; i < 200; ++i) StepVerified();
  }
  static void Input(std::int32_t tick, TickInput& input) {
    input = TickInput{};
    input.tick = tick;
    for (int slot = 0; slot < kPlayers; ++slot) ToyRandomInput(3, tick, slot, input.slots[slot]);
  }
  void StepVerified() {
    Input(verified.Tick() + 1, input);
    simulator.Simulate(verified, input, true);
  }
  static constexpr int kPlayers = 16;
  ToyMatch match{kPlayers};
  TickSimulator& simulator = match.simulator;
  Frame& verified = match.frame;
  Frame predicted{simulator.Layout(), match.definition->components};
  TickInput input;
};

// The copy touches the used extent only: its bytes are the throughput's.
void BM_FrameCopy(benchmark::State& state) {
  Match match;
  for (auto _ : state) {
    match.predicted.CopyFrom(match.verified);
    benchmark::ClobberMemory();
  }
  const auto used = static_cast<std::int64_t>(match.verified.UsedBytes());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * used);
  state.counters["used_bytes"] = static_cast<double>(used);
  state.counters["arena_bytes"] = match.verified.ArenaSize();
}
BENCHMARK(BM_FrameCopy);

// Baseline: a plain memcpy of as many bytes, in one piece.
void BM_MemcpySameSize(benchmark::State& state) {
  Match match;
  std::vector<std::byte> from(match.verified.UsedBytes()), to(match.verified.UsedBytes());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(from.size()));
}
BENCHMARK(BM_MemcpySameSize);

void BM_Tick(benchmark::State& state) {
  Match match;
  for (auto _ : state) match.StepVerified();
  state.counters["entities"] = match.verified.EntityCount();
}
BENCHMARK(BM_Tick);

// One verified tick, then a rollback to it and 8 predicted ticks again: what a late input costs.
void BM_TickPlusRollback8(benchmark::State& state) {
  Match match;
  std::vector<TickInput> inputs(8);
  for (auto _ : state) {
    match.StepVerified();
    match.predicted.CopyFrom(match.verified);
    for (auto& input : inputs) {
      Match::Input(match.predicted.Tick() + 1, input);
      match.simulator.Simulate(match.predicted, input, false);
    }
  }
}
BENCHMARK(BM_TickPlusRollback8);

// 32 unsynced events a tick, predicted then verified (confirmed), to one subscriber.
void BM_EventDispatch(benchmark::State& state) {
  SimEventBus bus;
  EventDispatcher dispatcher(bus, 8, 256);
  EventCollector collector(256);
  std::int64_t delivered = 0;
  bus.Subscribe<EventShot>(&delivered, [&delivered](const EventShot&) { ++delivered; });
  std::int32_t tick = 0;
  for (auto _ : state) {
    ++tick;
    for (bool verified : {false, true}) {
      collector.BeginTick(tick, verified);
      for (int i = 0; i < 32; ++i) {
        EventShot* e = collector.Raise<EventShot>();
        e->slot = i;
        e->tickFired = tick;
      }
      collector.Seal();
      if (verified) {
        dispatcher.DeliverVerified(tick, collector.Records());
      } else {
        dispatcher.DeliverPredicted(tick, collector.Records());
      }
    }
  }
  state.SetItemsProcessed(delivered);
}
BENCHMARK(BM_EventDispatch);

}  // namespace
