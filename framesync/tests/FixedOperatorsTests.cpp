// Scripts write the fixed-point numbers' operators as Lua operators; each gives the raw of the
// native overload its operands pick (whole numbers the int form, others the float form).
#include <gtest/gtest.h>

#include "framesync/testing/FrameSyncFixture.h"

namespace FrameSync {
namespace {

class FixedOperatorsTest : public testing_support::FrameSyncFixture {};

TEST_F(FixedOperatorsTest, OperatorsGiveTheRawsOfTheNativeOverloads) {
  ASSERT_EQ(Run("F = FixedNumber.New; R = FixedNumber.FromRaw"), "");
  const struct {
    const char* code;
    const char* expected;
  } cases[] = {
      {"return (F(1.5) + F(2)):GetValue()", "229376"},
      {"return (F(1.5) + 2):GetValue()", "229376"},            // int form: 2 << 16
      {"return (2 + F(1.5)):GetValue()", "229376"},
      {"return (F(1) + 0.5):GetValue()", "98304"},             // float form
      {"return (R(0x7fffffffffff) + R(1)):GetValue()", "140737488355328"},
      {"return (F(1) - F(3)):GetValue()", "-131072"},
      {"return (5 - F(1)):GetValue()", "262144"},
      {"return (F(-1.5) * F(1.5)):GetValue()", "-147456"},     // product floors
      {"return (R(3) * 2):GetValue()", "6"},                   // a * i is A * i, no shift
      {"return (F(3) * 0.5):GetValue()", "98304"},
      {"return (F(3) / F(2)):GetValue()", "98304"},
      {"return (F(3) / 2):GetValue()", "98304"},
      {"return (R(7) / 2):GetValue()", "3"},                   // a / i truncates A / i
      {"return (1 / F(4)):GetValue()", "16384"},
      {"return (F(3) / 0):GetValue()", "0"},                   // "/0", no trap
      {"return (-F(2)):GetValue()", "-131072"},
      {"return F(2) == F(2) and F(2) ~= R(131073)", "true"},
      {"return F(1) < F(2) and F(2) <= F(2) and F(3) > F(2) and not (F(2) >= F(3))", "true"},
      {"return (F(1) + 'x')", "error: chunk:1: FixedNumber.__add: FixedNumber or number expected"},
      {"local v = Fixed2.New(F(1), F(2)) + Fixed2.New(F(3), F(4)); return v:ToString()", "{4,6}"},
      {"return (-Fixed2.New(F(1), F(-2))):ToString()", "{-1,2}"},
      {"return Fixed2.New(F(1), F(2)) == Fixed2.New(F(1), F(2))", "true"},
      {"return (Fixed3.New(F(1), F(2), F(3)) - Fixed3.New(F(1), F(1), F(1))):ToString()", "{0,1}"},  // the text shows x and y
      {"return Fixed3.New(F(1), F(2), F(3)) == -Fixed3.New(F(1), F(2), F(3))", "false"},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  EXPECT_TRUE(Logged("/0"));
}

}  // namespace
}  // namespace FrameSync
