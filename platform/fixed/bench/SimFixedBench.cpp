// Fixed-point operations beside the plain int64 / double operation they replace, same inputs.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/fixed/SimVector3.h"

namespace simfw {
namespace {

constexpr std::size_t kCount = 1024;

template <typename T, typename Make>
std::array<T, kCount> Inputs(Make make) {
  std::mt19937_64 rng(3);
  std::array<T, kCount> values{};
  for (T& v : values) {
    v = make(rng);
  }
  return values;
}

// Raws of about -64..64 units, never zero.
std::int64_t SomeRaw(std::mt19937_64& rng) { return (static_cast<std::int64_t>(rng() % (std::uint64_t{1} << 23)) - (std::int64_t{1} << 22)) | 1;
}

const auto kRaws = Inputs<std::int64_t>(SomeRaw);
const auto kDoubles = Inputs<double>([](std::mt19937_64& rng) { return static_cast<double>(SomeRaw(rng)) / 65536.0; });

template <typename T, typename Op>
void RunBinary(benchmark::State& state, const std::array<T, kCount>& values, Op op) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(op(values[i], values[(i + 1) % kCount]));
    i = (i + 1) % kCount;
  }
}

void FixedMultiply(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return SimFixed{a} * SimFixed{b}; }); }
void Int64Multiply(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return a * b; }); }
void DoubleMultiply(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto b) { return a * b; }); }
void FixedDivide(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return SimFixed{a} / SimFixed{b}; }); }
void Int64Divide(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return a / b; }); }
void DoubleDivide(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto b) { return a / b; }); }
void FixedSqrt(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto) { return SimFixed::Sqrt(SimFixed{a < 0 ? -a : a}); }); }
void DoubleSqrt(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto) { return std::sqrt(std::fabs(a)); }); }
void FixedSin(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto) { return SimFixed::Sin(SimFixed{a}); }); }
void DoubleSin(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto) { return std::sin(a); }); }
void FixedNormalize(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return SimVector3{SimFixed{a}, SimFixed{b}, SimFixed{a ^ b}}.Normalized(); });
}
void DoubleNormalize(benchmark::State& s) {
  RunBinary(s, kDoubles, [](auto a, auto b) {
    const double c = a - b;
    const double length = std::sqrt(a * a + b * b + c * c);
    return std::array<double, 3>{a / length, b / length, c / length};
  });
}

BENCHMARK(FixedMultiply);
BENCHMARK(Int64Multiply);
BENCHMARK(DoubleMultiply);
BENCHMARK(FixedDivide);
BENCHMARK(Int64Divide);
BENCHMARK(DoubleDivide);
BENCHMARK(FixedSqrt);
BENCHMARK(DoubleSqrt);
BENCHMARK(FixedSin);
BENCHMARK(DoubleSin);
BENCHMARK(FixedNormalize);
BENCHMARK(DoubleNormalize);

}  // namespace
}  // namespace simfw
