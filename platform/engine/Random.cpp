/*
 * Draws numbers from one xorshift state, seeded when it is first used. Each draw goes through
 * Next, so the int and float methods advance the same sequence.
 */
#include "platform/engine/Random.h"

#include <chrono>

namespace engine {
namespace {

struct State {
  std::uint32_t x, y, z, w;
};

// The seed spread over the four words as engines do (a 32-bit multiplicative step from it).
State Seeded(std::uint32_t seed) noexcept {
  State s{};
  s.x = seed;
  // The added 1 prevents an all-zero state, which xorshift could never leave: seed 0 gives y = 1.
  s.y = s.x * 1812433253u + 1u;
  s.z = s.y * 1812433253u + 1u;
  s.w = s.z * 1812433253u + 1u;
  return s;
}

State& Current() noexcept {
  static State state =
      Seeded(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  return state;
}

constexpr std::uint32_t kMantissa = 0x7FFFFFu;

}  // namespace

void Random::InitState(int seed) noexcept { Current() = Seeded(static_cast<std::uint32_t>(seed)); }

std::uint32_t Random::Next() noexcept {
  State& s = Current();
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

int Random::Range(int min, int max) noexcept {
  if (max <= min) return min;
  // Widened first, because the full int range spans 4294967295, which an int cannot hold.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Next() % span));
}

// A float holds 23 bits exactly, so the largest draw divides to exactly 1.
float Random::Value() noexcept { return static_cast<float>(Next() & kMantissa) / static_cast<float>(kMantissa); }

float Random::Range(float min, float max) noexcept { return min + (max - min) * Value(); }

}  // namespace engine
