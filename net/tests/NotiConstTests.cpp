#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "net/NotiConst.h"

namespace Corvane {
namespace {

TEST(NotiConst, EveryNameIsListedOnceWithItsOwnValue) {
  ASSERT_EQ(NotiConst::kAll.size(), 31u);
  std::set<std::string_view> names;
  std::set<std::string_view> values;
  for (const auto& [name, value] : NotiConst::kAll) {
    names.insert(name);
    values.insert(value);
  }
  EXPECT_EQ(names.size(), 31u);
  EXPECT_EQ(values.size(), 31u);
  // The list and the members are one: spot the names that do not follow the others' pattern.
  EXPECT_EQ(NotiConst::kAll[3], std::pair(std::string_view("Check_MESSAGE"), NotiConst::Check_MESSAGE));
  EXPECT_EQ(NotiConst::Check_MESSAGE, "CheckMessage");
  EXPECT_EQ(NotiConst::TOUCH_CLICK, "TouchSimpleTap");
  EXPECT_EQ(NotiConst::TOUCH_DOUBLE_CLICK, "TouchDoubleTap");
  EXPECT_EQ(NotiConst::kAll.back(), std::pair(std::string_view("TOUCH_CANCEL_2_FINGERS"), std::string_view("TouchCancel2Fingers")));
}

}  // namespace
}  // namespace Corvane
