#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

TEST(RichText, EscapeBreaksEveryTagOpenerAndKeepsTheRest) {
  EXPECT_EQ(EscapeRichText("Kestrel"), "Kestrel");
  EXPECT_EQ(EscapeRichText(""), "");
  EXPECT_EQ(EscapeRichText("<color=#ff0000>x</color>"), "<\u200Bcolor=#ff0000>x<\u200B/color>");
  EXPECT_EQ(EscapeRichText("a < b > c"), "a <\u200B b > c");
  EXPECT_EQ(EscapeRichText("名字<b>"), "名字<\u200Bb>");
}

}  // namespace
}  // namespace ui
