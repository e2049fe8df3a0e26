#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

// A filtered-out log call must cost next to nothing: compare it with an empty loop body.
static void BM_FilteredLogCall(benchmark::State& state) {
  logging::Init(spdlog::level::off);
  int value = 0;
  for (auto _ : state) {
    spdlog::debug("value {}", ++value);
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_FilteredLogCall);

static void BM_Baseline(benchmark::State& state) {
  int value = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++value);
  }
}
BENCHMARK(BM_Baseline);
