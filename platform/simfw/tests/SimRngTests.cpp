#include "platform/simfw/frame/SimRng.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace simfw {
namespace {

// NextOneIn replaces NextInt(0, n) == 0 in recorded draws: two generators of one seed, one asking each
// way, must agree on every answer and stay in step, from the always-true n = 1 to the widest n.
TEST(SimRng, NextOneInAnswersAsNextIntFromZeroToN) {
  constexpr std::array<std::int32_t, 9> kOneIn{1, 2, 3, 8, 20, 30, 40, 1000003, 0x7FFFFFFF};
  for (const std::int32_t n : kOneIn) {
    SimRng flags = SimRng::FromSeed(static_cast<std::uint64_t>(n));
    SimRng ints = flags;
    for (int draw = 0; draw < 20000; ++draw) {
      ASSERT_EQ(flags.NextOneIn(static_cast<std::uint32_t>(n)), ints.NextInt(0, n) == 0)
          << "one in " << n << ", draw " << draw;
    }
    EXPECT_EQ(flags.NextUInt32(), ints.NextUInt32()) << "one in " << n;
  }
}

}  // namespace
}  // namespace simfw
