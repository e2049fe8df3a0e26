#pragma once
// PhysRandom: the package's deterministic random generator (64-bit state, SplitMix64 output), kept
// in the world state so that snapshots carry it. Same seed, same sequence, on every build.
#include <cstdint>

#include "platform/physfix/PhysFixed.h"

namespace physfix {

class PhysRandom {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x2545F4914F6CDD1DULL;

  constexpr void Init(std::uint64_t seed = kDefaultSeed) noexcept { state_ = seed; }
  [[nodiscard]] constexpr std::uint64_t State() const noexcept { return state_; }
  constexpr void SetState(std::uint64_t state) noexcept { state_ = state; }

  constexpr std::uint32_t Next() noexcept {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
  }
  // min .. max - 1 (min when max <= min).
  constexpr std::int32_t Range(std::int32_t min, std::int32_t max) noexcept {
    if (max <= min) {
      return min;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>((static_cast<std::uint64_t>(Next()) * span) >> 32));
  }
  // [0, 1) with 32 random fraction bits.
  constexpr PhysFixed Value() noexcept { return PhysFixed::FromRaw(Next()); }

 private:
  std::uint64_t state_ = kDefaultSeed;
};

}  // namespace physfix
