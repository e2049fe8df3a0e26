/*
 * Checks how anchors, pivot, size delta and anchored position turn into world corners, how
 * children follow a resized parent, how the canvas scale follows the screen size, and how screen
 * points become local ones. The tests build rectangles under the fixture's canvas, whose root
 * covers the screen, so the expected corners are plain pixel positions counted from the bottom
 * left.
 */
#include <gtest/gtest.h>

#include "platform/engine/Screen.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

class RectTransformTest : public UiFixture {};

::testing::AssertionResult CornersAre(const RectTransform* r, Vector2 min, Vector2 max) {
  // Corner 0 is the bottom left and corner 2 the top right. For an unrotated rectangle these two
  // fix the other corners as well, so they are enough to compare.
  const auto c = r->GetWorldCorners();
  if (Vector2::Approximately({c[0].x, c[0].y}, min, 1e-3f) && Vector2::Approximately({c[2].x, c[2].y}, max, 1e-3f))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << c[0].x << ", " << c[0].y << ") - (" << c[2].x << ", " << c[2].y << ")";
}

// The size is the span between the anchors plus the size delta, and the anchored position is the
// way from the anchor point to the pivot. For "stretched with margins" on a 1920x1080 screen that
// gives 1920 - 20 = 1900 by 1080 - 40 = 1040 around (960, 540), so 10..1910 by 20..1060.
TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Vector2 worldMin, worldMax;
  };
  // For "right pivot" the anchor lies at x = 1920. The pivot is 10 to the left of it at 1910, and
  // the 300 pixels of width extend left from there to 1610.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}, {870, 510}, {1070, 610}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {100, 50}, {5, 1025}, {105, 1075}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20}, {1910, 1060}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 80}, {0, 0}, {1920, 80}},
      {"right pivot", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {300, 60}, {1610, 510}, {1910, 570}},
  };
  for (const Case& c : cases) {
    auto* r = dynamic_cast<RectTransform*>(CreateUIObject(c.name, root)->GetTransform());
    r->SetAnchors(c.anchorMin, c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchored);
    EXPECT_TRUE(CornersAre(r, c.worldMin, c.worldMax)) << c.name;
    // The position must read back as it was written, whatever the anchors and pivot are.
    EXPECT_TRUE(Vector2::Approximately(r->AnchoredPosition(), c.anchored)) << c.name;
  }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretchesChildren) {
  RectTransform* panel = Element("Panel", root, {0, 0}, {400, 200});
  auto* fill = dynamic_cast<RectTransform*>(CreateUIObject("Fill", panel)->GetTransform());
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-10, -10});
  RectTransform* badge = Element("Badge", panel, {0, 0}, {20, 20});
  // The anchors move to the panel's top-right corner first, so the (-5, -5) that follows is
  // measured from there.
  badge->SetAnchors({1, 1}, {1, 1});
  badge->SetAnchoredPosition({-5, -5});

  // The panel grows around its centre to 660..1260 by 390..690. The badge's centre is then at
  // (1255, 685), and half of its 20 pixels on either side give the corners expected below.
  panel->SetSizeDelta({600, 300});
  EXPECT_FLOAT_EQ(fill->GetRect().width, 590.0f);
  EXPECT_FLOAT_EQ(fill->GetRect().height, 290.0f);
  EXPECT_TRUE(CornersAre(badge, {1245, 675}, {1265, 695}));  // still 5 px in from the top-right
  EXPECT_TRUE(Vector2::Approximately(badge->AnchoredPosition(), {-5, -5}));

  // Offsets run from the anchored corners to the rectangle's own, so a positive minimum and a
  // negative maximum pull the edges inwards.
  fill->SetOffsetMin({20, 30});
  fill->SetOffsetMax({-40, -50});
  EXPECT_TRUE(Vector2::Approximately(fill->OffsetMin(), {20, 30}));
  EXPECT_TRUE(Vector2::Approximately(fill->OffsetMax(), {-40, -50}));
  // The anchors still span the panel's 600 pixels, so the width of 100 has to come from a size
  // delta of -500.
  fill->SetSizeWithCurrentAnchors(Axis::Horizontal, 100);
  EXPECT_FLOAT_EQ(fill->GetRect().width, 100.0f);
}

TEST_F(RectTransformTest, CanvasScalerMatchesWidthOrHeight) {
  struct Case {
    int width, height;
    float match;
    float scale;
  };
  // With match 1 the height decides, 1080 / 1080 = 1. With match 0 the width decides, 1024 / 1920.
  // In the last case both ratios are 2, so the blend is 2 as well.
  const Case cases[] = {{2340, 1080, 1.0f, 1.0f}, {1024, 768, 0.0f, 1024.0f / 1920.0f}, {3840, 2160, 0.5f, 2.0f}};
  auto* scaler = canvas->GetGameObject()->AddComponent<CanvasScaler>();
  scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1920, 1080});
  for (const Case& c : cases) {
    engine::Screen::SetResolution(c.width, c.height);
    scaler->SetMatchWidthOrHeight(c.match);
    // The scaler picks up the new resolution during a frame, so the checks have to wait for one.
    Frame();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.width;
    // The root's size is in canvas units: 1024 pixels at a scale of 1024 / 1920 make it 1920 units
    // wide. Its world corners remain in pixels.
    EXPECT_NEAR(root->GetRect().width * c.scale, static_cast<float>(c.width), 1e-2f) << c.width;
    EXPECT_TRUE(CornersAre(root, {0, 0}, {static_cast<float>(c.width), static_cast<float>(c.height)})) << c.width;
  }
}

TEST_F(RectTransformTest, ScreenPointsBecomeLocalPointsOfScreenCanvasRectanglesOnly) {
  RectTransform* panel = Element("Panel", root, {100, 50}, {400, 200});
  // Moving the pivot while the anchored position stays put shifts the panel, so its bottom-left
  // corner comes to lie at (1060, 590), which is local (0, 0).
  panel->SetPivot({0, 0});
  Vector2 local{-1, -1};
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {960 + 100, 540 + 50}, nullptr, local));
  EXPECT_TRUE(Vector2::Approximately(local, {0, 0}, 1e-3f));
  // A point outside the rectangle is converted too. Success means that the conversion worked, not
  // that the point hit the panel.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {10, 20}, nullptr, local));
  EXPECT_TRUE(Vector2::Approximately(local, {10 - 1060, 20 - 590}, 1e-3f));

  auto* loose = dynamic_cast<RectTransform*>(CreateUIObject("Loose")->GetTransform());
  canvas->SetRenderMode(RenderMode::WorldSpace);
  // One rectangle has no canvas above it, the other sits under a canvas that is no longer in
  // screen space. Both are refused, and the output must keep the value it had before the call.
  for (const RectTransform* rect : {loose, panel}) {
    local = {7, 7};
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, {10, 20}, nullptr, local));
    EXPECT_EQ(local, (Vector2{7, 7}));
  }
}

}  // namespace
}  // namespace ui
