// Fixed-point operations beside the plain int64 / double operation they replace, same inputs, and the
// fast wide-math routines beside their plain forms.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "platform/fixed/SimQuaternion.h"
#include "platform/fixed/SimVector3.h"
#include "platform/fixed/testing/RotationReference.h"
#include "platform/fixed/testing/WideMathReference.h"

namespace simfw {
namespace {

// Length shared by all the input tables. The loops wrap their index with % kCount, and as a
// constant power of two the wrap costs a mask instead of a real divide inside the timed loop.
constexpr std::size_t kCount = 1024;

template <typename T, typename Make>
std::array<T, kCount> Inputs(Make make) {
  // The fixed seed gives every table the same generator sequence on every run, so two tables whose
  // makers draw equally often per element match index by index.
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

// SomeRaw maps a draw into -2^22..2^22-1 and then sets the lowest bit, so each raw is odd. That is
// what lets any element serve as a divisor.
const auto kRaws = Inputs<std::int64_t>(SomeRaw);
// One SomeRaw per element, as in kRaws, so kDoubles[i] is kRaws[i] / 65536: raw 98305 becomes
// about 1.5. An extra draw here would break that pairing.
const auto kDoubles = Inputs<double>([](std::mt19937_64& rng) { return static_cast<double>(SomeRaw(rng)) / 65536.0; });

// Times op on each element and its right-hand neighbour, the last element pairing with the first.
// One-operand operations ignore the second argument, yet pay the same loop and index cost, so
// their times stay comparable.
template <typename T, typename Op>
void RunBinary(benchmark::State& state, const std::array<T, kCount>& values, Op op) {
  std::size_t i = 0;
  for (auto _ : state) {
    // Without this sink the compiler could drop op, since nothing else uses its result.
    benchmark::DoNotOptimize(op(values[i], values[(i + 1) % kCount]));
    i = (i + 1) % kCount;
  }
}

void FixedMultiply(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return SimFixed{a} * SimFixed{b}; }); }
// Raws stay below 2^22 in magnitude, so the product is below 2^44 and cannot overflow. No
// rescaling follows, which leaves the bare integer multiply as the baseline.
void Int64Multiply(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return a * b; }); }
void DoubleMultiply(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto b) { return a * b; }); }
void FixedDivide(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return SimFixed{a} / SimFixed{b}; }); }
void Int64Divide(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto b) { return a / b; }); }
void DoubleDivide(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto b) { return a / b; }); }
// Half the raws are negative, so the sign is removed first, as fabs does in the double version.
// Negation cannot overflow at this range.
void FixedSqrt(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto) { return SimFixed::Sqrt(SimFixed{a < 0 ? -a : a}); }); }
void DoubleSqrt(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto) { return std::sqrt(std::fabs(a)); }); }
void FixedSin(benchmark::State& s) { RunBinary(s, kRaws, [](auto a, auto) { return SimFixed::Sin(SimFixed{a}); }); }
void DoubleSin(benchmark::State& s) { RunBinary(s, kDoubles, [](auto a, auto) { return std::sin(a); }); }
void FixedNormalize(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return SimVector3{SimFixed{a}, SimFixed{b}, SimFixed{a ^ b}}.Normalized(); });
}
void DoubleNormalize(benchmark::State& s) {
  RunBinary(s, kDoubles, [](auto a, auto b) {
    // Doubles have no XOR, so the third component is a difference here and the vectors are not
    // those of FixedNormalize. The length cannot be zero because a never is.
    const double c = a - b;
    const double length = std::sqrt(a * a + b * b + c * c);
    return std::array<double, 3>{a / length, b / length, c / length};
  });
}

void FixedLookRotation(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return SimQuaternion::LookRotation(SimVector3{SimFixed{a}, SimFixed{}, SimFixed{b}}); });
}
void FixedLookRotationReference(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return reference::LookRotation(SimVector3{SimFixed{a}, SimFixed{}, SimFixed{b}}); });
}
// A forward off the level plane takes the full basis.
void FixedLookRotationTilted(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return SimQuaternion::LookRotation(SimVector3{SimFixed{a}, SimFixed{a ^ b}, SimFixed{b}}); });
}
// Unit rotations turning world-sized vectors, as the physics places shapes.
const auto kTurns = Inputs<SimQuaternion>([](std::mt19937_64& rng) {
  // Each turn uses three draws, so kTurns[i] does not correspond to kRaws[i].
  return SimQuaternion::Euler(SimFixed{SomeRaw(rng)}, SimFixed{SomeRaw(rng)}, SimFixed{SomeRaw(rng)});
});
template <typename Op>
void TurnWorldVector(benchmark::State& state, Op op) {
  std::size_t i = 0;
  for (auto _ : state) {
    // The third component is derived from the other two by XOR, which keeps it within the same
    // range without another table read.
    const std::int64_t a = kRaws[i], b = kRaws[(i + 1) % kCount];
    benchmark::DoNotOptimize(op(kTurns[i], SimVector3{SimFixed{a}, SimFixed{b}, SimFixed{a ^ b}}));
    i = (i + 1) % kCount;
  }
}
void FixedRotateVector(benchmark::State& s) {
  TurnWorldVector(s, [](const SimQuaternion& q, const SimVector3& v) { return q * v; });
}
void FixedRotateVectorReference(benchmark::State& s) {
  TurnWorldVector(s, [](const SimQuaternion& q, const SimVector3& v) { return reference::Rotate(q, v); });
}
void FixedNormalizeReference(benchmark::State& s) {
  RunBinary(s, kRaws, [](auto a, auto b) { return reference::Normalized(SimVector3{SimFixed{a}, SimFixed{b}, SimFixed{a ^ b}}); });
}

// Operands as the simulation makes them: squared lengths of world vectors (about 2^45) for the narrow
// root, a normalise's scaled sum (about 2^110) for the wide one, a normalise's component over its length.
using detail::Int128;
using detail::Uint128;
const auto kSquares = Inputs<std::uint64_t>([](std::mt19937_64& rng) {
  // A negative raw wraps when cast, but its square modulo 2^64 is unchanged: -3 still gives 9,
  // then 27 after the tripling. The largest result is below 3 * 2^44, so nothing is lost.
  const auto c = static_cast<std::uint64_t>(SomeRaw(rng));
  return c * c * 3;
});
// The shift leaves 46 random bits for the high half, and a second draw fills the low 64, so values
// stay below 2^110.
const auto kWideSquares = Inputs<Uint128>([](std::mt19937_64& rng) { return static_cast<Uint128>(rng() >> 18) << 64 | rng(); });
// The shift takes magnitudes up to nearly 2^70, past what 64 bits hold, so the division has to
// work on 128-bit operands.
const auto kScaledRaws = Inputs<Int128>([](std::mt19937_64& rng) { return static_cast<Int128>(SomeRaw(rng)) << 48; });

template <typename Op>
void RootOfSquare(benchmark::State& s, Op op) { RunBinary(s, kSquares, [op](auto n, auto) { return op(n); }); }
template <typename Op>
void RootOfWide(benchmark::State& s, Op op) { RunBinary(s, kWideSquares, [op](auto n, auto) { return op(n); }); }
template <typename Op>
void ComponentOverLength(benchmark::State& s, Op op) {
  // The divisor stands for a length, so it is made positive. The added 1 also makes it odd, so it
  // shares no power of two with the dividend: raws 3 and -5 give 3 * 2^48 over 5 * 2^48 + 1.
  RunBinary(s, kScaledRaws, [op](auto a, auto b) { return op(a, static_cast<Int128>(detail::UnsignedAbs(b)) + 1); });
}
template <typename Op>
void FixedQuotient(benchmark::State& s, Op op) {
  // Widening before the multiply keeps the scaled dividend from overflowing. Scaling first keeps
  // the quotient in raw form: raws 21 and 3 give 7 * kOneRaw.
  RunBinary(s, kRaws, [op](auto a, auto b) { return op(static_cast<Int128>(a) * SimFixed::kOneRaw, b); });
}

// The lambda's parameter type picks the Isqrt overload, 64-bit here and Uint128 in the wide pair.
void Isqrt64(benchmark::State& s) { RootOfSquare(s, [](std::uint64_t n) { return detail::Isqrt(n); }); }
void Isqrt64Reference(benchmark::State& s) { RootOfSquare(s, [](std::uint64_t n) { return reference::Isqrt(n); }); }
void Isqrt128(benchmark::State& s) { RootOfWide(s, [](Uint128 n) { return detail::Isqrt(n); }); }
void Isqrt128Reference(benchmark::State& s) { RootOfWide(s, [](Uint128 n) { return reference::Isqrt(n); }); }
void RoundDiv(benchmark::State& s) { ComponentOverLength(s, [](Int128 a, Int128 b) { return detail::RoundDiv(a, b); }); }
void RoundDivReference(benchmark::State& s) { ComponentOverLength(s, [](Int128 a, Int128 b) { return reference::RoundDiv(a, b); }); }
void DivideWrapped(benchmark::State& s) { FixedQuotient(s, [](Int128 a, std::int64_t b) { return detail::DivideWrapped(a, b); }); }
void DivideWrappedReference(benchmark::State& s) {
  FixedQuotient(s, [](Int128 a, std::int64_t b) { return reference::DivideWrapped(a, b); });
}

// Registration order is the order of the report, so each operation stays next to the forms it is
// compared with.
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
BENCHMARK(FixedNormalizeReference);
BENCHMARK(FixedLookRotation);
BENCHMARK(FixedLookRotationReference);
BENCHMARK(FixedLookRotationTilted);
BENCHMARK(FixedRotateVector);
BENCHMARK(FixedRotateVectorReference);
BENCHMARK(Isqrt64);
BENCHMARK(Isqrt64Reference);
BENCHMARK(Isqrt128);
BENCHMARK(Isqrt128Reference);
BENCHMARK(RoundDiv);
BENCHMARK(RoundDivReference);
BENCHMARK(DivideWrapped);
BENCHMARK(DivideWrappedReference);

}  // namespace
}  // namespace simfw
