/*
 * Checks layout groups by the corners and sizes their children end up with. Panel builds the
 * parent and its children and adds the group under test; the case then sets options and runs the
 * layout through a frame, a direct SetLayoutNow or a rebuild from the root. Results are read
 * relative to the panel's top-left corner, so its place on the screen does not matter.
 */
#include <gtest/gtest.h>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

class LayoutGroupTest : public UiFixture {
 protected:
  // A 500x400 panel, centred, with `count` 100x50 children.
  template <class G>
  G* Panel(int count) {
    // Called once per test, as a second call would append to children and leave the indices
    // pointing at the first panel.
    panel = Element("Panel", root, {0, 0}, {500, 400});
    for (int i = 0; i < count; ++i) children.push_back(Element("C", panel, {0, 0}, {100, 50}));
    return panel->GetGameObject()->AddComponent<G>();
  }
  // A child's top-left corner relative to the panel's top-left, y growing downwards.
  Vector2 TopLeft(int i) const {
    // Corner 1 is the top-left one; world y grows upwards, so the subtraction is turned round to
    // count downwards.
    const auto p = panel->GetWorldCorners();
    const auto c = children[static_cast<std::size_t>(i)]->GetWorldCorners();
    return {c[1].x - p[1].x, p[1].y - c[1].y};
  }
  Vector2 Size(int i) const { return children[static_cast<std::size_t>(i)]->GetRect().Size(); }

  RectTransform* panel = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(LayoutGroupTest, VerticalStacksWithPaddingSpacingAndAlignment) {
  auto* group = Panel<VerticalLayoutGroup>(3);
  group->SetPadding({10, 0, 20, 0});
  group->SetSpacing(5);
  Frame();  // laid out in LateUpdate
  EXPECT_EQ(TopLeft(0), (Vector2{10, 20}));
  EXPECT_EQ(TopLeft(1), (Vector2{10, 75}));
  EXPECT_EQ(TopLeft(2), (Vector2{10, 130}));
  // Width is 10 + 100; height is 20 + 3 * 50 + 2 * 5, padding and gaps included.
  EXPECT_EQ(group->PreferredSize(), (Vector2{110, 180}));

  group->SetChildAlignment(TextAnchor::MiddleCenter);
  children[1]->GetGameObject()->SetActive(false);  // inactive children take no slot
  group->SetLayoutNow();
  // Block of 100x105 centred in the 490x380 area below the padding.
  EXPECT_EQ(TopLeft(0), (Vector2{205, 157.5f}));
  // The third child takes the freed second slot: 157.5 + 50 + 5.
  EXPECT_EQ(TopLeft(2), (Vector2{205, 212.5f}));

  group->SetChildControl(true, true);
  group->SetChildForceExpand(true, false);
  group->SetChildAlignment(TextAnchor::UpperLeft);
  group->SetLayoutNow();
  EXPECT_EQ(Size(0), (Vector2{490, 50}));  // the cross axis fills; heights are not expanded
}

TEST_F(LayoutGroupTest, HorizontalSharesSpaceWhenControllingAndExpanding) {
  auto* group = Panel<HorizontalLayoutGroup>(2);
  group->SetSpacing(10);
  group->SetChildControl(true, false);
  group->SetChildForceExpand(true, false);
  group->SetLayoutNow();
  // Two children share 500 less the gap of 10, so 245 wide.
  EXPECT_EQ(Size(0), (Vector2{245, 50}));
  EXPECT_EQ(TopLeft(0), (Vector2{0, 0}));
  EXPECT_EQ(TopLeft(1), (Vector2{255, 0}));
}

TEST_F(LayoutGroupTest, GridFillsRowsWithFixedColumns) {
  auto* grid = Panel<GridLayoutGroup>(5);
  grid->SetCellSize({80, 60});
  grid->SetSpacing({10, 20});
  grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*root);
  EXPECT_EQ(TopLeft(0), (Vector2{0, 0}));
  EXPECT_EQ(TopLeft(1), (Vector2{90, 0}));
  // Fifth child: third row, first column, so y is 2 * (60 + 20).
  EXPECT_EQ(TopLeft(4), (Vector2{0, 160}));
  EXPECT_EQ(Size(3), (Vector2{80, 60}));
  EXPECT_EQ(grid->PreferredSize(), (Vector2{170, 220}));

  grid->SetConstraint(GridConstraint::Flexible, 1);  // as many columns as fit in 500 px: 5
  grid->SetLayoutNow();
  // Five cells need 5 * 80 + 4 * 10 = 440 and a sixth would need 530, so the fifth ends the first
  // row at 4 * 90.
  EXPECT_EQ(TopLeft(4), (Vector2{360, 0}));
}

TEST_F(LayoutGroupTest, GridConstraintAndCountAreSetApart) {
  auto* grid = Panel<GridLayoutGroup>(5);
  grid->SetCellSize({80, 60});
  grid->SetConstraint(GridConstraint::FixedRowCount);
  EXPECT_EQ(grid->ConstraintCount(), 2);  // the count is kept
  grid->SetConstraintCount(0);            // below 1: one row
  EXPECT_EQ(grid->ConstraintCount(), 1);
  grid->SetLayoutNow();
  EXPECT_EQ(grid->Constraint(), GridConstraint::FixedRowCount);
  EXPECT_EQ(TopLeft(4), (Vector2{320, 0}));
  grid->SetConstraintCount(3);
  grid->SetConstraint(GridConstraint::FixedColumnCount);
  grid->SetLayoutNow();
  // With three columns the fifth child is in the second row and column, and no spacing was set.
  EXPECT_EQ(TopLeft(4), (Vector2{80, 60}));
}

TEST_F(LayoutGroupTest, TemplateSettingsDriveTheLayout) {
  auto* grid = Panel<GridLayoutGroup>(3);
  grid->ReadProperties({{"padding", "5,0,7,0"}, {"cellSize", "40,30"}, {"spacing", "2,4"}, {"constraint", "1"},
                        {"constraintCount", "2"}, {"childAlignment", "bogus"}});
  grid->SetLayoutNow();
  // Left padding 5, a 40 wide cell and a gap of 2 give 47; the next row starts at 7 + 30 + 4.
  EXPECT_EQ(TopLeft(1), (Vector2{47, 7}));
  EXPECT_EQ(TopLeft(2), (Vector2{5, 41}));
  EXPECT_EQ(grid->ChildAlignment(), TextAnchor::UpperLeft);  // unreadable: kept
}

}  // namespace
}  // namespace ui
