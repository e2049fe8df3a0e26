#pragma once
// The frame's deterministic random generator (xoshiro128**, 32-bit outputs). Plain data in the
// frame's globals, so it rolls back with the frame and gives the same numbers on every peer.
#include <cstdint>

namespace simfw {

// One xoshiro128** step over the four state words, giving the output. Generic over the word: a
// vector of 32-bit lanes steps one generator per lane (shifts, adds and xors lane by lane).
template <class Word>
constexpr Word Xoshiro128StarStarStep(Word (&s)[4]) noexcept {
  const auto rotl = [](Word x, int k) { return (x << k) | (x >> (32 - k)); };
  const Word result = rotl(s[1] * 5U, 7) * 9U;
  const Word t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

struct SimRng {
  std::uint32_t s[4]{};

  [[nodiscard]] static constexpr SimRng FromSeed(std::uint64_t seed) noexcept {
    SimRng rng;
    // splitmix64 spreads any seed (0 included) over the four words; the state is never all zero.
    for (int i = 0; i < 4; i += 2) {
      seed += 0x9E3779B97F4A7C15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
      z ^= z >> 31;
      rng.s[i] = static_cast<std::uint32_t>(z);
      rng.s[i + 1] = static_cast<std::uint32_t>(z >> 32);
    }
    return rng;
  }

  constexpr std::uint32_t NextUInt32() noexcept { return Xoshiro128StarStarStep(s); }

  // Uniform integer in [min, max) (max excluded); min when the range is empty.
  constexpr std::int32_t NextInt(std::int32_t min, std::int32_t max) noexcept {
    return max <= min ? min : IntFrom(NextUInt32(), min, max);
  }

  // What NextInt makes of a draw (min < max), for draws taken elsewhere (several generators stepped
  // together).
  [[nodiscard]] static constexpr std::int32_t IntFrom(std::uint32_t draw, std::int32_t min,
                                                      std::int32_t max) noexcept {
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>((draw * span) >> 32));
  }
  // True one time in `n` (n >= 1): IntFrom(draw, 0, n) == 0, which holds exactly while
  // draw * n < 2^32, so one compare instead of a multiply.
  [[nodiscard]] static constexpr bool OneInFrom(std::uint32_t draw, std::uint32_t n) noexcept {
    return draw < ((std::uint64_t{1} << 32) + n - 1) / n;
  }
};

}  // namespace simfw
