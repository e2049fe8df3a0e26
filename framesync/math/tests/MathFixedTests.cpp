/*
 * Fixes the raw results of the table-based trigonometry, including the small errors that rounding
 * brings in, because clients in lock step must agree on them bit for bit. The table is checked
 * first against the decimals it comes from, then the functions built on it, and last the folding
 * of positions into one turn against a plain loop.
 */
#include "framesync/math/MathFixed.h"

#include <gtest/gtest.h>

namespace FrameSync {
namespace {

FixedNumber Raw(std::int64_t raw) { return FixedNumber::FromRaw(raw); }

TEST(MathFixed, TableIsTheFloatConstructorOfTheCutSines) {
  // The constructor cuts rather than rounds: 0.17364 * 65536 is 11379.67 and the entry is 11379.
  const float cut[] = {0.0f,    0.08715f, 0.17364f, 0.25881f, 0.34202f, 0.42261f, 0.5f,   0.57357f, 0.64278f, 0.7071f,
                       0.76604f, 0.81915f, 0.86602f, 0.9063f,  0.93969f, 0.96592f, 0.9848f, 0.99619f, 1.0f};
  for (std::size_t k = 0; k < MathFixed::m_SinTab.size(); ++k) {
    EXPECT_EQ(MathFixed::m_SinTab[k], FixedNumber(cut[k])) << k;
  }
  EXPECT_EQ(MathFixed::PI, FixedNumber(3.1415927f));
  EXPECT_EQ(MathFixed::PI.GetValue(), 205887);
}

TEST(MathFixed, TrigonometryRaws) {
  // Expected values are the exact raws, not the ideal sines: SinAngle of 30 gives 32765 although
  // entry 6 is 32768. Position 6.5 lies halfway between 32768 and 37589, and 35178.5 is cut to
  // 35178. Half of PI converts to 32767 * 180 = 5898060 and not 5898240, as its ratio to PI is cut
  // from 32767.84.
  struct Case {
    const char* name;
    FixedNumber (*function)(FixedNumber);
    FixedNumber argument;
    std::int64_t expected;
  };
  const Case cases[] = {
      {"SinAngle 90", MathFixed::SinAngle, FixedNumber(90), 65535},
      {"SinAngle 30", MathFixed::SinAngle, FixedNumber(30), 32765},
      {"SinAngle -30", MathFixed::SinAngle, FixedNumber(-30), -32766},
      {"SinAngle 0", MathFixed::SinAngle, FixedNumber(0), 0},
      {"SinAngle 180", MathFixed::SinAngle, FixedNumber(180), 0},
      {"SinAngle 270", MathFixed::SinAngle, FixedNumber(270), -65535},
      {"SinAngle 360", MathFixed::SinAngle, FixedNumber(360), 0},
      {"SinAngle 450", MathFixed::SinAngle, FixedNumber(450), 65535},
      {"CosAngle 0", MathFixed::CosAngle, FixedNumber(0), 65535},
      {"CosAngle 90", MathFixed::CosAngle, FixedNumber(90), 1},
      {"CosAngle 180", MathFixed::CosAngle, FixedNumber(180), -65535},
      {"Sin 2 PI folds to 0 at m = 72", MathFixed::Sin, Raw(411774), 0},
      {"Sin PI / 2", MathFixed::Sin, Raw(102943), 65535},
      {"Cos 0", MathFixed::Cos, Raw(0), 65535},
      {"Asin 1", MathFixed::Asin, FixedNumber(1), 102943},
      {"Asin -1", MathFixed::Asin, FixedNumber(-1), -102943},
      {"Asin 0.5", MathFixed::Asin, FixedNumber(0.5f), 34313},
      {"Asin 0", MathFixed::Asin, FixedNumber(0), 0},
      {"Asin 1.5", MathFixed::Asin, FixedNumber(1.5f), 0},
      {"Asin -1.5", MathFixed::Asin, FixedNumber(-1.5f), 0},
      {"PiToAngel PI", MathFixed::PiToAngel, MathFixed::PI, 11796480},
      {"PiToAngel PI / 2", MathFixed::PiToAngel, MathFixed::PI / 2, 5898060},
      {"GetSinTab 18 stays inside the table", MathFixed::GetSinTab, FixedNumber(18), 65536},
      {"GetSinTab 6", MathFixed::GetSinTab, FixedNumber(6), 32768},
      {"GetSinTab 6.5", MathFixed::GetSinTab, FixedNumber(6.5f), 35178},
      {"GetAsinTab 0", MathFixed::GetAsinTab, FixedNumber(0), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.function(c.argument).GetValue(), c.expected) << c.name;
  }
  // A whole position must return its entry unchanged. Position 18 is the edge, since there is no
  // entry 19 to interpolate towards.
  for (int k = 0; k <= MathFixed::kLastIndex; ++k) {
    EXPECT_EQ(MathFixed::GetSinTab(FixedNumber(k)), MathFixed::m_SinTab[static_cast<std::size_t>(k)]) << k;
  }
}

// The two ends of the range differ at exact multiples: stepping takes -72 up to 0, but takes 144
// down to 72 and stops there.
TEST(MathFixed, TurnIntoTableMatchesStepping) {
  constexpr std::int64_t kTurn = 72 * 65536;
  for (std::int64_t turns : {-40, -3, -1, 0, 1, 2, 40}) {
    for (std::int64_t offset = -1; offset <= kTurn + 1; offset += 65536 / 8 + 13) {
      for (std::int64_t edge : {std::int64_t{0}, -offset, kTurn - offset}) {  // exact multiples too
        // The second edge cancels the offset and leaves whole turns exactly; the third does the
        // same one turn further on.
        FixedNumber m = Raw(offset + edge + turns * kTurn);
        // The loops below compare in single precision, which is exact below 2^24. 72 is raw
        // 4718592, so they still stop at the right turn.
        const FixedNumber start = m;
        while (m < 0.0f) m = m + 72;
        while (m > 72.0f) m = m - 72;
        EXPECT_EQ(MathFixed::TurnIntoTable(start), m) << start.GetValue();
      }
    }
  }
}

}  // namespace
}  // namespace FrameSync
