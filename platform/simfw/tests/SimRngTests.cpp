#include "platform/simfw/frame/SimRng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace simfw {
namespace {

// OneInFrom replaces NextInt(0, n) == 0 in recorded draws: over one generator's draws it must answer
// as NextInt of a second generator of the same seed, from the always-true n = 1 to the widest n.
TEST(SimRng, OneInFromAnswersAsNextIntFromZeroToN) {
  constexpr std::array<std::int32_t, 9> kOneIn{1, 2, 3, 8, 20, 30, 40, 1000003, 0x7FFFFFFF};
  for (const std::int32_t n : kOneIn) {
    SimRng draws = SimRng::FromSeed(static_cast<std::uint64_t>(n));
    SimRng ints = draws;
    for (int draw = 0; draw < 20000; ++draw) {
      ASSERT_EQ(SimRng::OneInFrom(draws.NextUInt32(), static_cast<std::uint32_t>(n)), ints.NextInt(0, n) == 0)
          << "one in " << n << ", draw " << draw;
    }
  }
}

}  // namespace
}  // namespace simfw
