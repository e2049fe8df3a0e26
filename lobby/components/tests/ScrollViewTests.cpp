#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lobby/components/EZOutstand.h"
#include "lobby/components/EZScrollRect.h"
#include "lobby/components/EZSizeDriver.h"
#include "platform/engine/Time.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/ui/tests/UiFixture.h"

namespace EZComponent::UI {
namespace {

using engine::Vector3;
using ui::testing_support::UiFixture;

// A 400x400 view centred on the screen over a 2000x2000 content, 5 pages across, 1 down; the
// content starts at the view's top-left corner (normalised (0, 1)).
class EZScrollRectTest : public UiFixture {
 protected:
  EZScrollRectTest() {
    view = Element("View", root, {0, 0}, {400, 400});
    view->GetGameObject()->AddComponent<ui::Image>();
    scroll = view->GetGameObject()->AddComponent<EZScrollRect>();
    content = Element("Content", view, {0, 0}, {2000, 2000});
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->ReadProperties({{"horizontalCount", "5"}, {"verticalCount", "1"}, {"inertia", "false"}});
    scroll->onBeginScrollEvent.AddListener([this] { ++begins; });
    scroll->onEndScrollEvent.AddListener([this](int x, int y) { ends.emplace_back(x, y); });
    Frame();
  }

  // Drags the content so that its normalised x becomes `x` (y kept) and lets go; with inertia off
  // the view is at rest when the drag ends.
  void DragTo(float x) {
    const float dx = (scroll->NormalizedPosition().x - x) * 1600.0f;  // content 1600 wider than the view
    const Vector2 start{960, 540};
    Press(start);
    Move({start.x - 20, start.y});  // the drag begins here
    Move({start.x - 20 + dx, start.y});
    engine.GetInput().TouchUp(0, {start.x - 20 + dx, start.y});
    Frame();
  }
  // Frames of `dt` until the view is idle; the seconds it took (-1 when not within 5 s).
  float SettleSeconds(float dt) {
    float seconds = 0;
    while (scroll->GetStatus() != EZScrollRect::Status::Idle) {
      engine.Step(dt);
      seconds += dt;
      if (seconds > 5) return -1;
    }
    return seconds;
  }

  ui::RectTransform* view = nullptr;
  ui::RectTransform* content = nullptr;
  EZScrollRect* scroll = nullptr;
  int begins = 0;
  std::vector<std::pair<int, int>> ends;
};

TEST_F(EZScrollRectTest, SnapsToTheNearestPage) {
  struct Case {
    float released;
    int page;
  };
  // Pages every 0.25; halves go to the even page.
  const Case cases[] = {{0.60f, 2}, {0.625f, 2}, {0.875f, 4}, {0.10f, 0}, {0.30f, 1}, {1.0f, 4}};
  for (const Case& c : cases) {
    ends.clear();
    DragTo(c.released);
    EXPECT_NEAR(scroll->NormalizedPosition().x, c.released, 1e-4f);
    // At rest when let go: the glide began in the late update of the release frame.
    EXPECT_EQ(scroll->GetStatus(), EZScrollRect::Status::Repositioning) << c.released;
    EXPECT_EQ(scroll->FocusingX(), c.page) << c.released;
    EXPECT_GE(SettleSeconds(0.02f), 0.0f);
    EXPECT_EQ(scroll->GetStatus(), EZScrollRect::Status::Idle);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.25f * static_cast<float>(c.page), 1e-3f) << c.released;
    EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{c.page, 0}})) << c.released;
  }
  EXPECT_EQ(begins, 6);
}

TEST_F(EZScrollRectTest, TheGlideTakesTheRepositionTimeOfScaledTime) {
  DragTo(0.6f);
  // 0.6 to 0.5 linearly over 0.3 s: within 0.001 of the page from 0.297 s on.
  EXPECT_NEAR(SettleSeconds(0.01f), 0.3f, 0.005f);

  DragTo(0.6f);
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(scroll->GetStatus(), EZScrollRect::Status::Repositioning);  // held by the time scale
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0.6f, 1e-4f);
  engine::Time::SetTimeScale(1);

  // Half-way through, a new drag abandons the glide without an end event; the next glide takes
  // the whole time again.
  ends.clear();
  for (int i = 0; i < 15; ++i) engine.Step(0.01f);
  DragTo(0.85f);
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(scroll->FocusingX(), 3);
  EXPECT_NEAR(SettleSeconds(0.01f), 0.3f, 0.005f);
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{3, 0}}));
}

TEST_F(EZScrollRectTest, NoRepositionTimeSnapsAtOnce) {
  scroll->SetRepositionTime(0);
  DragTo(0.6f);
  EXPECT_EQ(scroll->GetStatus(), EZScrollRect::Status::Idle);
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{2, 0}}));
}

TEST_F(EZScrollRectTest, AFlickCoastsBeforeItSnapsAndPagesStayInRange) {
  scroll->SetInertia(true);
  Press({960, 540});
  for (int i = 1; i <= 5; ++i) Move({960.0f - 40.0f * static_cast<float>(i), 540});  // 2000 units per second
  Release({760, 540});
  EXPECT_EQ(scroll->GetStatus(), EZScrollRect::Status::Coasting);
  EXPECT_GT(scroll->Velocity().Magnitude(), 500.0f);
  EXPECT_GT(SettleSeconds(0.02f), 0.3f);  // coasting, then the glide
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(scroll->Velocity(), (Vector2{0, 0}));
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0.25f * static_cast<float>(ends[0].first), 1e-3f);

  // A view that may go past its ends, let go at rest beyond the last page, glides back to it.
  ends.clear();
  scroll->SetInertia(false);
  scroll->SetMovement(ui::MovementType::Unrestricted);
  DragTo(1.2f);
  EXPECT_NEAR(scroll->NormalizedPosition().x, 1.2f, 1e-4f);
  EXPECT_EQ(scroll->FocusingX(), 4);  // not 5
  EXPECT_GE(SettleSeconds(0.02f), 0.0f);
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{4, 0}}));
}

TEST_F(EZScrollRectTest, PagesBothWaysOnAGrid) {
  scroll->SetVerticalCount(3);  // pages every 0.5 down
  Press({960, 540});
  Move({940, 560});
  Move({940 - 600, 560 + 700});  // to normalised (0.375, 1 - 0.4375)
  engine.GetInput().TouchUp(0, {940 - 600, 560 + 700});
  Frame();
  EXPECT_EQ(scroll->FocusingX(), 2);  // 1.5 to even
  EXPECT_EQ(scroll->FocusingY(), 1);  // 1.125
  EXPECT_GE(SettleSeconds(0.02f), 0.0f);
  EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-3f);
  EXPECT_EQ(ends, (std::vector<std::pair<int, int>>{{2, 1}}));
}

// A row of 100x100 items in a content object at (20, 0).
class EZOutstandTest : public UiFixture {
 protected:
  EZOutstandTest() {
    row = Element("Row", root, {20, 0}, {800, 200});
    for (float x : {-20.0f, 30.0f, 280.0f, -20.0f}) items.push_back(Element("Item", row, {x, 0}, {100, 100}));
    items[3]->SetAnchoredPosition({-20, 50});
    outstand = row->GetGameObject()->AddComponent<EZOutstand>();
    outstand->ReadProperties({{"focusRange", "100"}, {"tiltAngle", "30"}, {"sizeRange", "0.5,1"}});
  }
  [[nodiscard]] Vector3 Scale(std::size_t i) const { return items[i]->LocalScale(); }
  [[nodiscard]] engine::Quaternion Rotation(std::size_t i) const { return items[i]->LocalRotation(); }

  ui::RectTransform* row = nullptr;
  std::vector<ui::RectTransform*> items;
  EZOutstand* outstand = nullptr;
};

TEST_F(EZOutstandTest, TiltsAndShrinksWithTheDistanceFromTheFocus) {
  using engine::Quaternion;
  using engine::testing_support::Near;
  Frame();
  EXPECT_TRUE(Near(Rotation(0), Quaternion::Identity()));  // at the focus point
  EXPECT_TRUE(Near(Scale(0), {1, 1, 1}));
  EXPECT_TRUE(Near(Rotation(1), Quaternion::Euler(0, 15, 0)));  // 50 right
  EXPECT_TRUE(Near(Scale(1), {0.75f, 0.75f, 1}));
  EXPECT_TRUE(Near(Rotation(2), Quaternion::Euler(0, 30, 0)));  // 300 right: the full amount
  EXPECT_TRUE(Near(Scale(2), {0.5f, 0.5f, 1}));
  EXPECT_TRUE(Near(Rotation(3), Quaternion::Euler(-15, 0, 0)));  // 50 up tips back
  EXPECT_EQ(items[2]->DrivenBy(), outstand);
  EXPECT_EQ(items[2]->DrivenProperties(), ui::DrivenTransformProperties::Scale);

  outstand->SetFocusRange(0);  // no range: the full effect at any distance
  Frame();
  EXPECT_TRUE(Near(Rotation(1), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(Near(Scale(1), {0.5f, 0.5f, 1}));
  EXPECT_TRUE(Near(Rotation(0), Quaternion::Identity()));
  EXPECT_TRUE(Near(Scale(0), {0.5f, 0.5f, 1}));
}

TEST_F(EZOutstandTest, CollectsActiveChildrenWhenTheyChange) {
  items[1]->GetGameObject()->SetActive(false);
  auto* added = Element("Late", row, {-20, 0}, {100, 100});  // a change: collected again
  added->SetLocalScale({3, 3, 3});
  items[1]->SetLocalScale({3, 3, 3});
  Frame();
  EXPECT_EQ(added->LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(items[1]->LocalScale(), (Vector3{3, 3, 3}));  // inactive at the change: left out
  EXPECT_EQ(items[1]->DrivenBy(), nullptr);
  items[1]->GetGameObject()->SetActive(true);
  Frame();
  EXPECT_EQ(items[1]->LocalScale(), (Vector3{3, 3, 3}));  // still out until the next change
  outstand->SetEnabled(false);
  EXPECT_EQ(items[0]->DrivenBy(), nullptr);
  outstand->SetEnabled(true);  // collected again on enable
  Frame();
  EXPECT_EQ(items[1]->LocalScale(), (Vector3{0.75f, 0.75f, 1}));
}

class EZSizeDriverTest : public UiFixture {
 protected:
  EZSizeDriverTest() {
    driverRect = Element("Driver", root, {0, 0}, {200, 100});
    a = Element("A", root, {0, 300}, {10, 10});
    b = Element("B", root, {0, -300}, {10, 10});
    b->SetAnchors({0, 0}, {1, 0});  // stretched across the screen: its width is 1920 + size delta
    driver = driverRect->GetGameObject()->AddComponent<EZSizeDriver>();
    driver->SetSlaveList({{a, {0, 0}}, {nullptr, {5, 5}}, {b, {10, -20}}});
  }
  ui::RectTransform* driverRect = nullptr;
  ui::RectTransform* a = nullptr;
  ui::RectTransform* b = nullptr;
  EZSizeDriver* driver = nullptr;
};

TEST_F(EZSizeDriverTest, SlavesFollowTheDriversSizePlusTheirOffsets) {
  driverRect->SetSizeDelta({300, 150});
  EXPECT_EQ(a->GetRect().Size(), (Vector2{300, 150}));
  EXPECT_EQ(b->GetRect().Size(), (Vector2{310, 130}));
  EXPECT_EQ(b->AnchorMin(), (Vector2{0, 0}));  // anchors kept
  EXPECT_EQ(b->DrivenBy(), driver);
  EXPECT_EQ(b->DrivenProperties(), ui::DrivenTransformProperties::SizeDelta);

  driver->SetHorizontal(false);  // takes effect at the next size change
  EXPECT_EQ(a->GetRect().Size(), (Vector2{300, 150}));
  driverRect->SetSizeDelta({400, 50});
  EXPECT_EQ(a->GetRect().Size(), (Vector2{300, 50}));  // the width left alone
  EXPECT_EQ(a->DrivenProperties(), ui::DrivenTransformProperties::SizeDeltaY);
  driver->SetEnabled(false);
  EXPECT_EQ(a->DrivenBy(), nullptr);
  driverRect->SetSizeDelta({10, 10});
  EXPECT_EQ(a->GetRect().Size(), (Vector2{300, 50}));
}

}  // namespace
}  // namespace EZComponent::UI
