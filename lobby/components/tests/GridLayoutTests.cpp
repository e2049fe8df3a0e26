/*
 * Pins down where the 2D and 3D grids put their children, which sizes the 2D grid reports and when
 * each grid reacts to a change. The 2D tests build a panel of cells, change settings and then run
 * a layout pass, at once through Layout or at the end of a Frame, before they read positions. The
 * 3D grid needs no such pass: its setters place the children on the spot, and ResetChildren or an
 * engine step covers the rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lobby/components/EZComponentTypes.h"
#include "lobby/components/EZGridLayout2D.h"
#include "lobby/components/EZGridLayout3D.h"
#include "platform/engine/Asset.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/tests/UiFixture.h"

namespace EZComponent {
namespace {

using engine::Vector2;
using engine::Vector3;
using UI::EZGridLayout2D;
using ui::testing_support::UiFixture;

// A grid object in the middle of the screen with `count` 50x50 children at its centre.
class Grid2D : public UiFixture {
 protected:
  // Appends to children without clearing it, so a test that builds a second grid must empty the
  // list first or At would still read the old cells.
  EZGridLayout2D* Make(int count) {
    panel = Element("Grid", root, {0, 0}, {600, 400});
    grid = panel->GetGameObject()->AddComponent<EZGridLayout2D>();
    for (int i = 0; i < count; ++i) Add();
    return grid;
  }
  ui::RectTransform* Add() {
    children.push_back(Element("Cell", panel, {0, 0}, {50, 50}));
    return children.back();
  }
  // Rebuilds at once, for tests about the result; tests about timing use Frame, which lets the
  // pending rebuilds run.
  void Layout() { ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel); }
  [[nodiscard]] Vector2 At(std::size_t i) const { return children[i]->AnchoredPosition(); }
  [[nodiscard]] Vector2 MinSize() const { return {grid->MinWidth(), grid->MinHeight()}; }
  [[nodiscard]] Vector2 PreferredSize() const { return {grid->PreferredWidth(), grid->PreferredHeight()}; }

  ui::RectTransform* panel = nullptr;
  EZGridLayout2D* grid = nullptr;
  std::vector<ui::RectTransform*> children;
};

TEST_F(Grid2D, PlacesChildrenOnTheGridCentredOnThePivot) {
  using Corner = EZGridLayout2D::Corner;
  struct Case {
    const char* name;
    int count;
    int constraint;
    ui::Axis axis;
    Corner corner;
    ui::Padding padding;
    Vector2 pivot;
    Vector2 minSize;
    Vector2 preferredSize;
    std::vector<Vector2> positions;  // of the first children
  };
  const ui::Padding none;
  // Neighbours stand 100 apart, with y growing upwards. Five children at three to a line use 3
  // columns and 2 lines, a span of 2 * 100 by 1 * 100, so a centred pivot puts the first at (-100,
  // 50). Spans run from point to point and leave out the 50x50 cells. The minimum width counts the
  // columns in use, the preferred width the whole constraint: two children at five to a line give
  // 100 and 400.
  const Case cases[] = {
      {"worked example", 5, 3, ui::Axis::Horizontal, Corner::UpperLeft, none, {0.5f, 0.5f}, {200, 100}, {200, 100},
       {{-100, 50}, {0, 50}, {100, 50}, {-100, -50}, {0, -50}}},
      {"one full line", 3, 3, ui::Axis::Horizontal, Corner::UpperLeft, none, {0.5f, 0.5f}, {200, 0}, {200, 0},
       {{-100, 0}, {0, 0}, {100, 0}}},
      {"one more starts a line", 4, 3, ui::Axis::Horizontal, Corner::UpperLeft, none, {0.5f, 0.5f}, {200, 100},
       {200, 100}, {{-100, 50}, {0, 50}, {100, 50}, {-100, -50}}},
      {"a part line is centred as used", 2, 5, ui::Axis::Horizontal, Corner::UpperLeft, none, {0.5f, 0.5f}, {100, 0},
       {400, 0}, {{-50, 0}, {50, 0}}},
      {"vertical from the lower right", 3, 2, ui::Axis::Vertical, Corner::LowerRight, none, {0.5f, 0.5f}, {100, 100},
       {100, 100}, {{50, -50}, {50, 50}, {-50, -50}}},
      {"margins, pivot at the top left", 2, 2, ui::Axis::Horizontal, Corner::UpperLeft, {10, 20, 30, 40}, {0, 1},
       {130, 70}, {130, 70}, {{10, -30}, {110, -30}}},
      {"upper right with a right margin", 2, 2, ui::Axis::Horizontal, Corner::UpperRight, {0, 20, 0, 0}, {1, 1},
       {120, 0}, {120, 0}, {{-20, 0}, {-120, 0}}},
      {"no children", 0, 3, ui::Axis::Horizontal, Corner::UpperLeft, {5, 5, 0, 0}, {0.5f, 0.5f}, {-90, 0}, {210, 0}, {}},
  };
  for (const Case& c : cases) {
    Make(c.count);
    grid->SetAxisConstraint(c.constraint);
    grid->SetStartAxis(c.axis);
    grid->SetStartCorner(c.corner);
    // Margins add to the span: 10 on the left and 20 on the right make 100 into 130. With the
    // pivot at the top left, the first child then sits at (10, -30).
    grid->SetPadding(c.padding);
    grid->SetPivot(c.pivot);
    Layout();
    EXPECT_EQ(MinSize(), c.minSize) << c.name;
    EXPECT_EQ(PreferredSize(), c.preferredSize) << c.name;
    // The utility gives the larger of the two widths; for the empty grid that is 2 * 100 + 5 + 5 =
    // 210.
    EXPECT_EQ(ui::LayoutUtility::GetPreferredSize(*panel, ui::Axis::Horizontal), std::max(c.minSize.x, c.preferredSize.x))
        << c.name;
    for (std::size_t i = 0; i < c.positions.size(); ++i) EXPECT_EQ(At(i), c.positions[i]) << c.name << " child " << i;
    engine::Object::Destroy(panel->GetGameObject());
    children.clear();
  }
}

// Of the four cells only the last two take points, so with two to a line they form one full line,
// 100 wide, at -50 and 50. A gap left for a skipped child would shift them.
TEST_F(Grid2D, ChildrenOutOfTheLayoutTakeNoPoint) {
  Make(4);
  grid->SetAxisConstraint(2);
  children[0]->GetGameObject()->SetActive(false);
  children[1]->GetGameObject()->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
  engine::GameObject::Create("Plain", panel);  // no RectTransform
  // An ignoring element beside one that does not ignore: the child stays in.
  children[2]->GetGameObject()->AddComponent<ui::LayoutElement>()->SetIgnoreLayout(true);
  children[2]->GetGameObject()->AddComponent<ui::LayoutElement>();
  // A position the grid would not choose, so the check below can tell an untouched child from a
  // placed one.
  children[1]->SetAnchoredPosition({7, 7});
  Layout();
  EXPECT_EQ(MinSize(), (Vector2{100, 0}));
  EXPECT_EQ(At(2), (Vector2{-50, 0}));
  EXPECT_EQ(At(3), (Vector2{50, 0}));
  EXPECT_EQ(At(1), (Vector2{7, 7}));  // left alone
  EXPECT_EQ(children[3]->DrivenBy(), grid);
  EXPECT_EQ(children[3]->DrivenProperties(), ui::DrivenTransformProperties::AnchoredPosition);
  EXPECT_EQ(children[1]->DrivenBy(), nullptr);

  children[3]->GetGameObject()->SetActive(false);  // leaving the grid releases it at the next pass
  Layout();
  EXPECT_EQ(children[3]->DrivenBy(), nullptr);
  // Disabling releases the remaining child directly, with no layout pass in between.
  grid->SetEnabled(false);
  EXPECT_EQ(children[2]->DrivenBy(), nullptr);
}

// Follows one grid through a chain of changes, so each expectation builds on the settings left by
// the steps before it.
TEST_F(Grid2D, ChangesAskForARebuildThatRunsAtTheEndOfTheFrame) {
  Make(2);
  grid->SetAxisConstraint(3);
  Frame();
  EXPECT_EQ(At(0), (Vector2{-50, 0}));
  Add();  // a partly filled line re-centres
  Frame();
  EXPECT_EQ(At(0), (Vector2{-100, 0}));
  EXPECT_EQ(At(2), (Vector2{100, 0}));

  grid->SetAxisConstraint(3);  // unchanged values ask for nothing
  grid->SetSpacing({100, 100});
  EXPECT_EQ(ui::LayoutRebuilder::PendingCount(), 0u);
  grid->SetSpacing({-40, -60});  // stored as absolute values
  EXPECT_EQ(grid->Spacing(), (Vector2{40, 60}));
  EXPECT_EQ(ui::LayoutRebuilder::PendingCount(), 1u);
  Frame();
  // Three columns now span 2 * 40 = 80, so the first is 40 left of the centre.
  EXPECT_EQ(At(0), (Vector2{-40, 0}));
  // Zero is stored as 1, which stacks the three children in one column: 2 * 60 = 120 high, from 60
  // down to -60.
  grid->SetAxisConstraint(0);
  EXPECT_EQ(grid->AxisConstraint(), 1);
  Frame();
  EXPECT_EQ(At(2), (Vector2{0, -60}));

  grid->SetPivot({0, 0});  // waits for the next rebuild
  Frame();
  // Still the place from the centred pivot, since setting the pivot asked for no rebuild. The
  // resize below does, and with the pivot at the bottom the column then runs from 120 down to 0.
  EXPECT_EQ(At(0), (Vector2{0, 60}));
  EXPECT_EQ(ui::LayoutRebuilder::PendingCount(), 0u);
  panel->SetSizeDelta({700, 400});  // a root group's own resize rebuilds it
  EXPECT_EQ(ui::LayoutRebuilder::PendingCount(), 1u);
  Frame();
  EXPECT_EQ(At(0), (Vector2{0, 120}));
}

// Template values pass through the same corrections as the setters: the constraint of 0 becomes 1
// and the spacing of -10 becomes 10.
TEST_F(Grid2D, TemplatesGiveTheSettings) {
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Heroes";
  node.transformType = "RectTransform";
  node.components = {{"EZGridLayout2D",
                      {{"startCorner", "2"}, {"startAxis", "1"}, {"axisConstraint", "0"}, {"padding", "1,2,3,4"},
                       {"spacing", "-10,20"}, {"pivot", "0,0"}}}};
  auto* built = engine::Prefab("Heroes", node).Instantiate(root)->GetComponent<EZGridLayout2D>();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->StartCorner(), EZGridLayout2D::Corner::LowerLeft);
  EXPECT_EQ(built->StartAxis(), ui::Axis::Vertical);
  EXPECT_EQ(built->AxisConstraint(), 1);
  EXPECT_EQ(built->Padding(), (ui::Padding{1, 2, 3, 4}));
  EXPECT_EQ(built->Spacing(), (Vector2{10, 20}));
  EXPECT_EQ(built->Pivot(), (Vector2{0, 0}));
}

class Grid3D : public ::testing::Test {
 protected:
  EZGridLayout3D* Make(int count) {
    parent = engine::GameObject::Create("Shelf");
    for (int i = 0; i < count; ++i) children.push_back(engine::GameObject::Create("Item", parent->GetTransform()));
    return parent->AddComponent<EZGridLayout3D>();
  }
  [[nodiscard]] Vector3 At(std::size_t i) const { return children[i]->GetTransform()->LocalPosition(); }

  engine::Engine engine;
  engine::GameObject* parent = nullptr;
  std::vector<engine::GameObject*> children;
};

// The child's index n splits into n % 2 along the first axis, n / 2 % 3 along the second and n / 6
// along the third; the order says which axis is which. For ZXY, 7 gives z = 1, x = 0 and y = 1,
// hence (0, 1, 1).
TEST_F(Grid3D, FillsTheAxesInTheirOrder) {
  using Order = EZGridLayout3D::AxisOrder;
  struct Case {
    Order order;
    Vector3 eighth;   // n = 7
    Vector3 twelfth;  // n = 11
  };
  // Constraints 2 and 3: n = 7 is (first 1, second 0, third 1), n = 11 is (1, 2, 1).
  const Case cases[] = {
      {Order::XYZ, {1, 0, 1}, {1, 2, 1}}, {Order::XZY, {1, 1, 0}, {1, 1, 2}}, {Order::YXZ, {0, 1, 1}, {2, 1, 1}},
      {Order::YZX, {1, 1, 0}, {1, 1, 2}}, {Order::ZXY, {0, 1, 1}, {2, 1, 1}}, {Order::ZYX, {1, 0, 1}, {1, 2, 1}},
  };
  auto* grid = Make(12);
  grid->SetConstraint1(2);
  grid->SetConstraint2(3);
  for (const Case& c : cases) {
    grid->SetAxisOrder(c.order);
    EXPECT_EQ(At(7), c.eighth) << static_cast<int>(c.order);
    EXPECT_EQ(At(11), c.twelfth) << static_cast<int>(c.order);
  }
  grid->SetAxisOrder(Order::XYZ);
  grid->SetOffset({10, 0, 0});
  // Child 11 has the indices (1, 2, 1), so it lands at 10 + 1 * -2 = 8, 2 * 1 = 2 and 1 * 3 = 3.
  grid->SetDistance({-2, 1, 3});  // grows along the signs of the distance
  EXPECT_EQ(At(0), (Vector3{10, 0, 0}));
  EXPECT_EQ(At(11), (Vector3{8, 2, 3}));

  children[11]->GetTransform()->SetLocalPosition({5, 5, 5});
  grid->SetAxisOrder(static_cast<Order>(9));  // not an order: the child stays, its index still counts
  EXPECT_EQ(At(11), (Vector3{5, 5, 5}));
  grid->SetConstraint1(0);  // counts as 1, no division by zero
  grid->SetAxisOrder(Order::XYZ);
  // With one child to a line, index 1 moves on to the second axis: x stays at the offset of 10 and
  // y becomes 1.
  EXPECT_EQ(At(1), (Vector3{10, 1, 0}));
}

TEST_F(Grid3D, InactiveChildrenAndUpdateModes) {
  auto* grid = Make(3);
  grid->SetConstraint1(5);
  children[0]->SetActive(false);
  grid->ResetChildren();  // skipped, no gap
  EXPECT_EQ(At(1), (Vector3{0, 0, 0}));
  EXPECT_EQ(At(2), (Vector3{1, 0, 0}));
  grid->SetActiveObjectsOnly(false);  // a setter re-places at once
  EXPECT_EQ(At(0), (Vector3{0, 0, 0}));
  EXPECT_EQ(At(2), (Vector3{2, 0, 0}));

  auto* added = engine::GameObject::Create("Item", parent->GetTransform());  // OnChange: placed at once
  EXPECT_EQ(added->GetTransform()->LocalPosition(), (Vector3{3, 0, 0}));
  grid->SetUpdateMode(EZGridLayout3D::UpdateMode::Manual);
  // The sibling order, not the order of creation, gives the index: this child is now first, and
  // children[1] becomes third.
  children[2]->GetTransform()->SetSiblingIndex(0);
  EXPECT_EQ(At(2), (Vector3{2, 0, 0}));  // manual: left until asked
  grid->ResetChildren();
  EXPECT_EQ(At(2), (Vector3{0, 0, 0}));
  grid->SetEnabled(false);
  grid->SetConstraint1(1);  // setters act even while disabled
  // Index 2 with one child to a line gives y = 2.
  EXPECT_EQ(At(1), (Vector3{0, 2, 0}));

  grid->SetEnabled(true);
  grid->SetUpdateMode(EZGridLayout3D::UpdateMode::Update);
  // Moved by hand without telling the grid; in Update mode the next engine step puts it back.
  children[1]->GetTransform()->SetLocalPosition({9, 9, 9});
  engine.Step(0.02f);
  EXPECT_EQ(At(1), (Vector3{0, 2, 0}));
}

}  // namespace
}  // namespace EZComponent
