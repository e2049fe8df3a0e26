/*
 * Checks two unrelated things: that text wrapped in a colour tag cannot form tags of its own, and
 * that a forced canvas update runs pending layout at once instead of at the end of the frame.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

// Escaping puts zw after a "<" in the text, which breaks up whatever tag would have started there.
// A ">" is left as it is, since it opens nothing.
TEST(RichText, ColourTagsShowPlayerTextAsItReads) {
  const std::string zw = "\xE2\x80\x8B";
  struct Case {
    const char* text;
    std::string tagged;
  };
  const Case cases[] = {
      {"Keeper", "<color=#3068d3>Keeper</color>"},
      {"", "<color=#3068d3></color>"},
      // A name that tries to close the tag and open its own stays inside the one tag.
      {"</color><color=#ff0000>GM", "<color=#3068d3><" + zw + "/color><" + zw + "color=#ff0000>GM</color>"},
      {"a<b", "<color=#3068d3>a<" + zw + "b</color>"},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Color("3068d3", c.text), c.tagged) << c.text;
  EXPECT_EQ(RichText::Escape("1 > 0"), "1 > 0");
}

using CanvasUpdate = testing_support::UiFixture;

TEST_F(CanvasUpdate, ForcedUpdatePlacesNewChildrenBeforeTheLateUpdate) {
  RectTransform* list = Element("List", root, {0, 0}, {300, 600});
  auto* group = list->GetGameObject()->AddComponent<VerticalLayoutGroup>();
  group->SetSpacing(10);
  // Lets the empty group settle first, so the two children added next are the sole reason for a
  // layout.
  Frame();
  RectTransform* first = Element("First", list, {0, 0}, {300, 100});
  RectTransform* second = Element("Second", list, {0, 0}, {300, 100});
  ASSERT_EQ(second->AnchoredPosition(), first->AnchoredPosition());  // not placed yet
  Canvas::ForceUpdateCanvases();
  // The first child's height of 100 plus the spacing of 10. The difference is positive because y
  // points up and the list runs down.
  EXPECT_FLOAT_EQ(first->AnchoredPosition().y - second->AnchoredPosition().y, 110.0f);

  // A disabled canvas is left alone.
  RectTransform* third = Element("Third", list, {0, 0}, {300, 100});
  canvas->SetEnabled(false);
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(third->AnchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
}  // namespace ui
