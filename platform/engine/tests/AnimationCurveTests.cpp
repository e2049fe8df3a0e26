/*
 * Checks curve values against numbers worked by hand, and the order of keys as they are added.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesHermiteSegmentsAndHoldsTheEnds) {
  struct Case {
    const char* name;
    AnimationCurve curve;
    float time;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // A key is time, value, in slope, out slope. The eased quarter is 3 * 0.0625 - 2 * 0.015625 =
  // 0.15625. In the last row the slopes 1 and -1 each add 0.125 to the midpoint 0.5, giving 0.75.
  const Case cases[] = {
      {"empty", {}, 0.5f, 0.0f},
      {"one key", {{1, 7, 0, 0}}, 5.0f, 7.0f},
      {"linear middle", AnimationCurve::Linear(0, 0, 2, 10), 0.5f, 2.5f},
      {"before the first key", AnimationCurve::Linear(0, 0, 2, 10), -1.0f, 0.0f},
      {"after the last key", AnimationCurve::Linear(0, 0, 2, 10), 3.0f, 10.0f},
      {"ease in-out is slow at a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
      {"ease in-out is half at half", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.5f, 0.5f},
      {"infinite slope steps", {{0, 1, 0, inf}, {1, 3, 0, 0}}, 0.9f, 1.0f},
      {"keys given out of order", {{1, 10, 10, 10}, {0, 0, 10, 10}}, 0.5f, 5.0f},
      {"three keys, second segment", {{0, 0, 1, 1}, {1, 1, 1, 1}, {2, 0, -1, -1}}, 1.5f, 0.75f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(c.curve.Evaluate(c.time), c.expected) << c.name;
}

TEST(AnimationCurve, KeepsKeysSortedAndRefusesATakenTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey({2, 0}), 0);
  // Time 1 sorts before time 2, so this key takes index 0 as well.
  EXPECT_EQ(curve.AddKey({1, 0}), 0);
  EXPECT_EQ(curve.AddKey({3, 0}), 2);
  EXPECT_EQ(curve.AddKey({1, 5}), -1);
  ASSERT_EQ(curve.Keys().size(), 3u);
  // The refused key did not overwrite the stored value with 5.
  EXPECT_EQ(curve.Keys()[0].value, 0.0f);
}

}  // namespace
}  // namespace engine
