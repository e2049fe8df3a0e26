// One locked step of the frame-sync pitch (ball, ten heroes, four walls and the ground, through the
// physics bridge) and a save / restore of its world. Built with the match simulation's benchmarks
// (sim/bench/MatchBench.cpp), so one run shows them beside a plain simulation tick.
#include <benchmark/benchmark.h>

#include <vector>

#include "match/framesync_ball/testing/FrameSyncPitch.h"
#include "platform/engine/Engine.h"

namespace {

using Match::testing_support::FrameSyncPitch;

void BM_FrameSyncPitchStep(benchmark::State& state) {
  engine::Engine engine;
  FrameSyncPitch pitch;
  pitch.ball->FrameShoot({300, 100, 900});
  for (auto _ : state) {
    if (pitch.steps % 250 == 0) pitch.ball->FrameShoot({300, 100, 900});
    pitch.Step();
  }
}
BENCHMARK(BM_FrameSyncPitchStep)->Unit(benchmark::kMicrosecond);

void BM_FrameSyncPitchSaveRestore(benchmark::State& state) {
  engine::Engine engine;
  FrameSyncPitch pitch;
  pitch.ball->FrameShoot({300, 100, 900});
  for (int i = 0; i < 100; ++i) pitch.Step();
  const auto& world = pitch.manager->WorldManager()->World();
  std::vector<std::byte> bytes(world.SnapshotSize());
  for (auto _ : state) {
    world.SaveSnapshot(bytes);
    benchmark::DoNotOptimize(pitch.manager->WorldManager()->World().RestoreSnapshot(bytes));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_FrameSyncPitchSaveRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
