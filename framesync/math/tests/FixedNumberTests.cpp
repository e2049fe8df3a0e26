/*
 * Holds the fixed-point type to exact raw integers, where 65536 is 1, so that a change in
 * rounding, wrapping or division by zero shows up as a different number. Most cases are table
 * rows: a name, a lambda that computes, the expected raw, and whether "/0" must appear in the log.
 * ExpectRaws runs the rows one at a time, each under its own log capture. Conversions out and
 * comparisons, whose results are not raws, are asserted directly.
 */
#include "framesync/math/FixedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/tests/TestSupport.h"

namespace FrameSync {
namespace {

using engine::testing_support::LogCapture;

// Takes the integer as the stored value with no scaling, so Raw(1) is 1/65536 and Raw(98304) is
// 1.5.
FixedNumber Raw(std::int64_t raw) { return FixedNumber::FromRaw(raw); }

struct RawCase {
  const char* name;
  // A callable rather than a finished value: the calculation has to run inside ExpectRaws'
  // capture, while a value worked out as the table is built would log before any capture exists.
  std::function<FixedNumber()> compute;
  std::int64_t expected;
  // Checked in both directions: a row that leaves this false fails if its calculation does log
  // "/0".
  bool logsDivideByZero = false;
};

void ExpectRaws(const std::vector<RawCase>& cases) {
  for (const RawCase& c : cases) {
    // Made anew for each row, so a message from one division cannot count for the next row.
    LogCapture log;
    EXPECT_EQ(c.compute().GetValue(), c.expected) << c.name;
    EXPECT_EQ(log.Text().find("/0") != std::string::npos, c.logsDivideByZero) << c.name << ": " << log.Text();
  }
}

// Floats are scaled by 65536 and cut toward zero: -1.00001 becomes about -65536.66 and is kept as
// -65536. The int constructor shifts in 32 bits, so 32768 << 16 is 2^31 and wraps to -2^31, while
// the 64-bit constructor keeps it. Floats beyond the range stop at the 64-bit limits, and NaN
// becomes 0.
TEST(FixedNumber, ConstructionRaws) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ExpectRaws({
      {"float 1.5", [] { return FixedNumber(1.5f); }, 98304},
      {"float -0.00001 truncates toward zero", [] { return FixedNumber(-0.00001f); }, 0},
      {"float -1.00001", [] { return FixedNumber(-1.00001f); }, -65536},
      {"int 32767", [] { return FixedNumber(32767); }, 32767LL << 16},
      {"int 32768 wraps in 32 bits", [] { return FixedNumber(32768); }, -32768LL * 65536},
      {"int -32768", [] { return FixedNumber(-32768); }, -32768LL * 65536},
      {"long 32768 is exact", [] { return FixedNumber(std::int64_t{32768}); }, 32768LL << 16},
      {"float NaN", [nan] { return FixedNumber(nan); }, 0},
      {"float +inf saturates", [inf] { return FixedNumber(inf); }, INT64_MAX},
      {"float -inf saturates", [inf] { return FixedNumber(-inf); }, INT64_MIN},
      {"float 1e30 saturates", [] { return FixedNumber(1e30f); }, INT64_MAX},
      {"SetValue keeps the raw", [] { return FixedNumber().SetValue(-7); }, -7},
      {"Precision", [] { return FixedNumber::Precision(); }, 1},
      {"MaxValue", [] { return FixedNumber::MaxValue(); }, INT64_MAX},
  });
}

TEST(FixedNumber, ConversionsOut) {
  // ToInt rounds down rather than toward zero: -0.5 gives -1 while 0.5 gives 0, and even the
  // smallest negative step gives -1.
  EXPECT_EQ(Raw(-32768).ToInt(), -1);
  EXPECT_EQ(Raw(32768).ToInt(), 0);
  EXPECT_EQ(Raw(-1).ToInt(), -1);
  EXPECT_EQ(Raw(std::int64_t{1} << 48).ToInt(), 0) << "low 32 bits of 2^32";
  EXPECT_EQ(Raw(98304).ToFloat(), 1.5f);
  EXPECT_EQ(FixedNumber(3).ToString(), "3");
  EXPECT_EQ(FixedNumber(1.5f).ToString(), "1.5");
  EXPECT_EQ(FixedNumber(-0.5f).ToString(), "-0.5");
  EXPECT_EQ(Raw(1).ToString(), "1.52587890625e-05");
  // The engine's rotation about y has the opposite sign: 90 degrees here is -90 there.
  EXPECT_TRUE(engine::testing_support::Near(FixedNumber(90).ToEngineRotation(), engine::Quaternion::Euler(0, -90, 0)));
}

// Products and quotients round differently. A product of two fixed numbers rounds down, so -1 *
// 32768 / 65536 = -0.5 becomes -1, whereas a quotient is cut toward zero, so -1 / 3 is -21845 and
// not -21846. A product with a float is also cut toward zero: raw 3 * 0.5 gives 1.
TEST(FixedNumber, ArithmeticRaws) {
  // Division by zero gives 0 and logs. A float divisor of 0.0000005 already counts as zero and
  // logs, but 0.00001 passes that test, is cut to raw 0 (0.65536) and gives 0 silently. In the
  // remainder the int divisor is shifted in 32 bits first, so 65536 << 16 becomes 0 and is treated
  // as a zero divisor. A 64-bit dividend of 2^31 is out of range and gives 0.
  ExpectRaws({
      {"a + b", [] { return FixedNumber(1.5f) + FixedNumber(2); }, 229376},
      {"a + i", [] { return FixedNumber(1.5f) + 2; }, 229376},
      {"i + a", [] { return 2 + FixedNumber(1.5f); }, 229376},
      {"1.0 + 2 (64-bit)", [] { return FixedNumber(1) + std::int64_t{2}; }, 196608},
      {"a + f", [] { return FixedNumber(1) + 0.00001f; }, 65536},
      {"max + precision wraps", [] { return FixedNumber::MaxValue() + FixedNumber::Precision(); }, INT64_MIN},
      {"a - i", [] { return FixedNumber(1) - 3; }, -131072},
      {"i - a", [] { return 3 - FixedNumber(1); }, 131072},
      {"l - a", [] { return std::int64_t{3} - FixedNumber(1); }, 131072},
      {"a - f", [] { return FixedNumber(1) - 0.5f; }, 32768},
      {"f - a", [] { return 0.5f - FixedNumber(1); }, -32768},
      {"-min wraps", [] { return -Raw(INT64_MIN); }, INT64_MIN},
      {"(-1/65536) * 0.5 rounds down", [] { return Raw(-1) * FixedNumber(0.5f); }, -1},
      {"(1/65536) * 0.5 rounds down", [] { return Raw(1) * FixedNumber(0.5f); }, 0},
      {"product wraps in 64 bits", [] { return Raw(std::int64_t{1} << 40) * Raw(std::int64_t{1} << 40); }, 0},
      {"a * i", [] { return FixedNumber(1.5f) * 3; }, 294912},
      {"a * f", [] { return FixedNumber(1.5f) * 2.0f; }, 196608},
      {"a * f truncates", [] { return Raw(3) * 0.5f; }, 1},
      {"1 / 3", [] { return FixedNumber(1) / FixedNumber(3); }, 21845},
      {"-1 / 3 toward zero", [] { return FixedNumber(-1) / FixedNumber(3); }, -21845},
      {"a / 0", [] { return FixedNumber(1) / FixedNumber(); }, 0, true},
      {"a / i", [] { return Raw(-7) / 2; }, -3},
      {"a / 0 (int)", [] { return FixedNumber(1) / 0; }, 0, true},
      {"min / -1 (int) wraps", [] { return Raw(INT64_MIN) / -1; }, INT64_MIN},
      {"a / l", [] { return Raw(-7) / std::int64_t{2}; }, -3},
      {"a / 0 (64-bit)", [] { return FixedNumber(1) / std::int64_t{0}; }, 0, true},
      {"min / -1 (64-bit) wraps", [] { return Raw(INT64_MIN) / std::int64_t{-1}; }, INT64_MIN},
      {"i / a", [] { return 3 / FixedNumber(2); }, 98304},
      {"i / 0", [] { return 3 / FixedNumber(); }, 0, true},
      {"int min / raw -1 wraps", [] { return INT32_MIN / Raw(-1); }, INT64_MIN},
      {"3 (64-bit) / 2.0", [] { return std::int64_t{3} / FixedNumber(2); }, 98304},
      {"2^31 (64-bit) / a", [] { return (std::int64_t{1} << 31) / FixedNumber(1); }, 0},
      {"l / 0 logs before the range test", [] { return (std::int64_t{1} << 31) / FixedNumber(); }, 0, true},
      {"f / a drops the fraction", [] { return 3.7f / FixedNumber(2); }, 98304},
      {"f / 0", [] { return 3.0f / FixedNumber(); }, 0, true},
      {"a / f", [] { return FixedNumber(3) / 2.0f; }, 98304},
      {"a / 0.0000005", [] { return FixedNumber(1) / 0.0000005f; }, 0, true},
      {"a / 0.00001 truncates to raw 0", [] { return FixedNumber(1) / 0.00001f; }, 0},
      {"5.5 % 2", [] { return FixedNumber(5.5f) % 2; }, 98304},
      {"-5.5 % 2 keeps the sign", [] { return FixedNumber(-5.5f) % 2; }, -98304},
      {"a % 0", [] { return FixedNumber(5) % 0; }, 0, true},
      {"a % 65536 (shifted divisor 0)", [] { return FixedNumber(5) % 65536; }, 0, true},
      {"min % -1 (shifted)", [] { return Raw(INT64_MIN) % -1; }, 0},
  });
}

// The root is taken of the raw times 65536, then cut: for 2 that is the root of 2^33, 92681.9,
// kept as 92681. Raw 2^47 times 65536 is 2^63, which wraps negative and gives 0 as a negative
// argument does, so 2^47 - 1 is the last usable raw. Lerp follows the product it uses: halfway
// from 0 to raw -1 is -1 with a fixed factor and 0 with a float one.
TEST(FixedNumber, FunctionsRaws) {
  ExpectRaws({
      {"Sqrt 4", [] { return FixedNumber::Sqrt(FixedNumber(4)); }, 131072},
      {"Sqrt 2", [] { return FixedNumber(2).Sqrt(); }, 92681},
      {"Sqrt -1", [] { return FixedNumber::Sqrt(FixedNumber(-1)); }, 0},
      {"Sqrt of a product that wraps negative", [] { return Raw(std::int64_t{1} << 47).Sqrt(); }, 0},
      {"Sqrt of the largest exact argument", [] { return Raw((std::int64_t{1} << 47) - 1).Sqrt(); }, 3037000499},
      {"Abs -2", [] { return FixedNumber::Abs(FixedNumber(-2)); }, 131072},
      {"Abs min wraps", [] { return Raw(INT64_MIN).Abs(); }, INT64_MIN},
      {"Lerp float", [] { return FixedNumber::Lerp(FixedNumber(0), FixedNumber(10), 0.25f); }, 163840},
      {"Lerp fixed", [] { return FixedNumber::Lerp(FixedNumber(0), FixedNumber(10), FixedNumber(0.25f)); }, 163840},
      {"Lerp fixed rounds down", [] { return FixedNumber::Lerp(Raw(0), Raw(-1), FixedNumber(0.5f)); }, -1},
      {"Lerp float truncates", [] { return FixedNumber::Lerp(Raw(0), Raw(-1), 0.5f); }, 0},
      {"Max", [] { return FixedNumber::Max(FixedNumber(-1), FixedNumber(2)); }, 131072},
      {"Min", [] { return FixedNumber::Min(FixedNumber(-1), FixedNumber(2)); }, -65536},
  });
}

TEST(FixedNumber, Comparisons) {
  EXPECT_TRUE(FixedNumber(1.5f) > FixedNumber(1));
  EXPECT_TRUE(FixedNumber::Equals(Raw(5), Raw(5)));
  EXPECT_FALSE(Raw(5).Equals(Raw(6)));
  EXPECT_TRUE(FixedNumber(1.5f) == 1.5f);
  EXPECT_TRUE(FixedNumber(1.5f) > 1.0f);
  EXPECT_TRUE(FixedNumber(1) <= 1.0f);
  // -1/65536 is exact in a float, so the smallest negative step still compares below zero.
  EXPECT_TRUE(Raw(-1) < 0.0f);
  // The raw goes through single precision: 2^24 + 1 cannot be told from 2^24.
  EXPECT_TRUE(Raw((1 << 24) + 1) == 256.0f);
  // NaN keeps its float meaning in comparisons: it is unequal to everything and every ordering
  // with it is false.
  EXPECT_TRUE(FixedNumber(1) != std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(FixedNumber(1) < std::numeric_limits<float>::quiet_NaN());
}

}  // namespace
}  // namespace FrameSync
