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

void BM_PitchSave(benchmark::State& state) {
  PhysTestPitch pitch;
  for (int i = 0; i < 100; ++i) pitch.Step();
  std::vector<std::byte> bytes(pitch.world.SnapshotSize());
  for (auto _ : state) {
    pitch.world.SaveSnapshot(bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PitchSave);

void BM_PitchSaveRestore(benchmark::State& state) {
  PhysTestPitch pitch;
  for (int i = 0; i < 100; ++i) pitch.Step();
  std::vector<std::byte> bytes(pitch.world.SnapshotSize());
  for (auto _ : state) {
    pitch.world.SaveSnapshot(bytes);
    benchmark::DoNotOptimize(pitch.world.RestoreSnapshot(bytes));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_PitchSaveRestore);

}  // namespace
