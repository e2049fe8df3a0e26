// One locked step of a frame-sync-like pitch (ball, ten kinematic capsule heroes, four walls and
// the ground) and a snapshot save / restore of the same world.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/physfix/testing/PhysTestPitch.h"

namespace {

using physfix::testing::PhysTestPitch;

void BM_PitchStep(benchmark::State& state) {
  PhysTestPitch pitch;
  for (auto _ : state) {
    pitch.Step();
    benchmark::DoNotOptimize(pitch.world.Events().data());
  }
}
BENCHMARK(BM_PitchStep);

// Saves (and, when asked, restores) two seconds into a match.
void SnapshotLoop(benchmark::State& state, bool restore) {
  PhysTestPitch pitch;
  for (int i = 0; i < 100; ++i) pitch.Step();
  std::vector<std::byte> bytes(pitch.world.SnapshotSize());
  for (auto _ : state) {
    pitch.world.SaveSnapshot(bytes);
    if (restore) benchmark::DoNotOptimize(pitch.world.RestoreSnapshot(bytes));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_PitchSave(benchmark::State& state) { SnapshotLoop(state, false); }
BENCHMARK(BM_PitchSave);

void BM_PitchSaveRestore(benchmark::State& state) { SnapshotLoop(state, true); }
BENCHMARK(BM_PitchSaveRestore);

}  // namespace
