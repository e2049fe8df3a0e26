#pragma once
// A generator draw's arithmetic four lanes at a time: what SimRng::IntFrom and SimRng::OneInFrom make
// of each lane's draw, bit for bit, in the GNU vector forms both compilers take.
#include <bit>
#include <cstdint>

namespace Sim::Bots {

constexpr int kLanes = 4;
using Lanes = std::uint32_t __attribute__((vector_size(16)));
using SignedLanes = std::int32_t __attribute__((vector_size(16)));
using WideLanes = std::uint64_t __attribute__((vector_size(16)));
// Where a 64-bit lane's low word sits among the 32-bit lanes.
constexpr bool kLittle = std::endian::native == std::endian::little;

// Lanes kLane and kLane + 2 of `d`, widened.
template <int kLane>
[[nodiscard]] inline WideLanes Widen(Lanes d) noexcept {
  return std::bit_cast<WideLanes>(kLittle ? __builtin_shufflevector(d, Lanes{}, kLane, 4, kLane + 2, 4)
                                          : __builtin_shufflevector(d, Lanes{}, 4, kLane, 4, kLane + 2));
}

// SimRng::IntFrom(d, min, max) of both lanes, as the int64's bits (unsigned lanes shift in one
// instruction).
[[nodiscard]] inline WideLanes WideIntFrom(WideLanes d, std::int64_t min, std::int64_t max) noexcept {
  return static_cast<std::uint64_t>(min) + ((d * static_cast<std::uint64_t>(max - min)) >> 32);
}
// The same of all four lanes, each lane's int32.
[[nodiscard]] inline Lanes IntFrom(Lanes d, std::int32_t min, std::int32_t max) noexcept {
  const WideLanes even = WideIntFrom(Widen<0>(d), min, max);
  const WideLanes odd = WideIntFrom(Widen<1>(d), min, max);
  return kLittle ? __builtin_shufflevector(std::bit_cast<Lanes>(even), std::bit_cast<Lanes>(odd), 0, 4, 2, 6)
                 : __builtin_shufflevector(std::bit_cast<Lanes>(even), std::bit_cast<Lanes>(odd), 1, 5, 3, 7);
}

// SimRng::OneInFrom(d, n) of every lane for n >= 2, 1 or 0: d < bound with the bound at most 2^31
// (SSE2 compares signed lanes only). Such a d is below 2^31 and d - bound wraps to 2^31 or more; any
// other d either is 2^31 or more or leaves d - bound below 2^31.
[[nodiscard]] inline Lanes OneIn(Lanes d, std::uint32_t n) noexcept {
  const auto bound = static_cast<std::uint32_t>(((std::uint64_t{1} << 32) + n - 1) / n);
  return ((d - bound) & ~d) >> 31;
}

}  // namespace Sim::Bots
