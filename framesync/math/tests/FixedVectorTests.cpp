/*
 * Checks the fixed-point vectors mostly by exact equality, so the rounding they take over from
 * FixedNumber and the sine table is part of the expected result. Conversions to engine vectors are
 * compared through Near instead.
 */
#include <gtest/gtest.h>

#include "framesync/math/Fixed3.h"
#include "platform/engine/tests/TestSupport.h"

namespace FrameSync {
namespace {

FixedNumber Raw(std::int64_t raw) { return FixedNumber::FromRaw(raw); }
Fixed2 Raws(std::int64_t x, std::int64_t y) { return {Raw(x), Raw(y)}; }

// Directions with negative x are measured on from half a turn: (-1, -1) gives 11796480 + 2948940 =
// 14745420, about 225 degrees and not -135. The zero vector has no direction and gives 0.
TEST(Fixed2, ToRotationRaws) {
  struct Case {
    Fixed2 direction;
    std::int64_t degreesRaw;
  };
  const Case cases[] = {
      {Fixed2::zero, 0},
      {Fixed2::right, 0},
      {Fixed2::left, 11796480},   // exactly 180
      {Fixed2::up, 5898060},      // 89.99725: the table arcsine of 1 over the truncated PI
      {Fixed2::down, -5898060},
      {Fixed2(1.0f, 1.0f), 2948940},    // 44.99725: the table arcsine of its own entry 9
      {Fixed2(-1.0f, -1.0f), 14745420},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.direction.ToRotation().GetValue(), c.degreesRaw) << c.direction.ToString();
  }
}

TEST(Fixed2, ProductsAndNormalisationRaws) {
  EXPECT_EQ(Fixed2::zero.normalized(), Fixed2::zero);
  // 0.6 and 0.8 would be raw 39321.6 and 52428.8; both are cut, so the result is slightly shorter
  // than 1.
  EXPECT_EQ(Fixed2(3.0f, 4.0f).normalized(), Raws(39321, 52428));
  EXPECT_EQ(Fixed2(3.0f, 4.0f).Dot(Fixed2(2.0f, -1.0f)), FixedNumber(2));
  EXPECT_EQ(Fixed2(1.5f, 2.0f) * FixedNumber(2), Fixed2(3.0f, 4.0f));
  EXPECT_EQ(Fixed2(1.0f, 2.0f) + Fixed2(3.0f, 4.0f) - Fixed2(0.5f, 0.5f), Fixed2(3.5f, 5.5f));
  EXPECT_EQ(-Fixed2(1.0f, -2.0f), Fixed2(-1.0f, 2.0f));
  EXPECT_NE(Fixed2::up, Fixed2::down);
  // Turning uses the table's cosine of 90 (raw 1) and sine (raw 65535).
  EXPECT_EQ(Fixed2::right.Rotate(FixedNumber(90)), Raws(1, 65535));
  // The table's cosine of 0 is raw 65535, so this is one step short of Fixed2::right.
  EXPECT_EQ(Fixed2::Parse(FixedNumber(0)), Raws(65535, 0));
  EXPECT_EQ(Fixed2::Parse(FixedNumber(180)), Raws(-65535, 0));
}

// Two plane vectors multiply to a vector along z. A z vector times a plane vector turns it a
// quarter turn counter-clockwise and scales it: z = 2 takes (0, 1) to (-2, 0).
TEST(Fixed2, CrossProducts) {
  const Fixed3 z = Fixed2::right * Fixed2::up;
  EXPECT_EQ(z, Fixed3(0, 0, 1));
  EXPECT_EQ(Fixed3(0, 0, 1) * Fixed2::right, Fixed2::up);
  EXPECT_EQ(Fixed3(0, 0, 2) * Fixed2::up, Fixed2(-2.0f, 0.0f));
  // The negation comes before the product, so its rounding goes down from -1/65536 * 0.5.
  EXPECT_EQ((Fixed3(Raw(0), Raw(0), Raw(1)) * Fixed2(0.0f, 0.5f)).x.GetValue(), -1);
}

TEST(Fixed2, SceneVectorsAndText) {
  EXPECT_TRUE(engine::testing_support::Near(Fixed2(2.0f, 0.0f).ToVector3(), {2, 0, 0}));
  // The plane's y becomes the scene's z, and the scene's height stays 0.
  EXPECT_TRUE(engine::testing_support::Near(Fixed2(0.0f, 2.0f).ToVector3(), {0, 0, 2}));
  EXPECT_EQ(Fixed2(1.0f, 0.5f).ToString(), "{1,0.5}");
}

// Dot, text and the scene vector leave z out: (1, 2, 3) with (4, 5, 6) is 4 + 10 = 14, without the
// 18. Sums, negation and equality do include it.
TEST(Fixed3, ReadsOnlyXAndYWhereFixed2Would) {
  const Fixed3 a(1, 2, 3);
  EXPECT_EQ(a.Dot(Fixed3(4, 5, 6)), FixedNumber(14));
  EXPECT_EQ(Fixed3::Dot(a, a), FixedNumber(5));
  EXPECT_EQ(a.ToString(), "{1,2}");
  EXPECT_TRUE(engine::testing_support::Near(a.ToVector3(), {1, 0, 2}));
  EXPECT_EQ(a + Fixed3::up - Fixed3::right, Fixed3(0, 3, 3));
  EXPECT_EQ(-a, Fixed3(-1.0f, -2.0f, -3.0f));
  EXPECT_EQ(Fixed3::left + Fixed3::down, Fixed3(FixedNumber(-1), FixedNumber(-1), FixedNumber()));
  EXPECT_EQ(Fixed3::zero, Fixed3());
}

}  // namespace
}  // namespace FrameSync
