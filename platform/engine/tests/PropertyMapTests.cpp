/*
 * Checks that text values are parsed as the type asked for, and that a missing key or text that
 * does not fit the type yields the caller's default.
 */
#include <gtest/gtest.h>

#include "platform/engine/PropertyMap.h"

namespace engine {
namespace {

TEST(PropertyMap, TypedReadsFallBackOnBadText) {
  const PropertyMap p{{"delay", "0.35"}, {"way", "2"}, {"on", "true"}, {"pivot", "0, 1"}, {"tint", "1,0.5,0,1"},
                      {"bad", "12px"}, {"short", "1,2"}};
  EXPECT_FLOAT_EQ(p.GetFloat("delay", 0), 0.35f);
  EXPECT_EQ(p.GetInt("way", 0), 2);
  EXPECT_TRUE(p.GetBool("on", false));
  EXPECT_EQ(p.GetVector2("pivot", {}), (Vector2{0, 1}));
  EXPECT_EQ(p.GetColor("tint", {}), (Color{1, 0.5f, 0, 1}));
  // The text is refused as a whole; its leading 12 is not used.
  EXPECT_EQ(p.GetInt("bad", -1), -1);
  EXPECT_EQ(p.GetVector3("short", {9, 9, 9}), (Vector3{9, 9, 9}));
  EXPECT_EQ(p.GetFloat("missing", 7), 7.0f);
  EXPECT_EQ(p.GetString("missing", "x"), "x");
  EXPECT_TRUE(p.GetBool("bad", true));
}

}  // namespace
}  // namespace engine
