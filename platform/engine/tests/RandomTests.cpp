/*
 * Checks the bounds and repeatability of the engine's random numbers. InitState seeds state shared
 * by the static calls, so each test seeds first.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace engine {
namespace {

TEST(Random, IntRangeExcludesMaxAndCoversTheSpan) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  // All five values from -2 to 2 must turn up.
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_EQ(Random::Range(4, 4), 4);
  // A reversed range returns its first bound, as an empty one does.
  EXPECT_EQ(Random::Range(5, 1), 5);
  // The span of 2^32 - 1 does not fit an int, so a plain subtraction would overflow.
  const int wide = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random::InitState(11);
  for (int i = 0; i < 2000; ++i) {
    const float v = Random::Range(1.5f, 2.5f);
    ASSERT_GE(v, 1.5f);
    ASSERT_LE(v, 2.5f);
  }
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  auto draw = [] {
    std::vector<int> values;
    for (int i = 0; i < 16; ++i) values.push_back(Random::Range(0, 1000));
    return values;
  };
  Random::InitState(42);
  const std::vector<int> first = draw();
  Random::InitState(42);
  EXPECT_EQ(draw(), first);
  Random::InitState(43);
  EXPECT_NE(draw(), first);
}

}  // namespace
}  // namespace engine
