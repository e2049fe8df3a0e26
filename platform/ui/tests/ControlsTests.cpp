#include <gtest/gtest.h>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

class Controls : public UiFixture {};

TEST_F(Controls, ButtonClicksOnlyWhileInteractable) {
  RectTransform* r = Element("Ok", root, {0, 0}, {200, 80});
  r->GetGameObject()->AddComponent<Image>();
  auto* button = r->GetGameObject()->AddComponent<Button>();
  int clicks = 0;
  const auto id = button->onClick.AddListener([&] { ++clicks; });
  Frame();
  Press({960, 540});
  EXPECT_EQ(button->State(), SelectionState::Pressed);
  Release({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->State(), SelectionState::Normal);

  button->SetInteractable(false);
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button->State(), SelectionState::Disabled);
  button->SetInteractable(true);
  button->onClick.RemoveListener(id);
  Tap({960, 540});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TogglesFlipAndAGroupKeepsOneOn) {
  auto* groupObject = CreateUIObject("Group", root);
  auto* group = groupObject->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<bool> changes;
  for (int i = 0; i < 3; ++i) {
    RectTransform* r = Element("T", root, {static_cast<float>(i) * 300.0f - 300.0f, 0}, {100, 100});
    r->GetGameObject()->AddComponent<Image>();
    auto* t = r->GetGameObject()->AddComponent<Toggle>();
    t->SetGroup(group);
    toggles.push_back(t);
  }
  toggles[2]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
  Frame();
  // Joining a group with one toggle on already turns the newcomers off.
  EXPECT_TRUE(toggles[0]->IsOn());
  EXPECT_FALSE(toggles[1]->IsOn());

  Tap({960 + 300, 540});  // the third
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  Tap({960 + 300, 540});  // the last one on stays on
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_EQ(changes, std::vector<bool>{true});

  group->SetAllowSwitchOff(true);
  Tap({960 + 300, 540});
  EXPECT_FALSE(group->AnyTogglesOn());
  toggles[1]->SetIsOnWithoutNotify(true);
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

// A 400x400 viewport over a 400x1000 column of buttons.
class ScrollTest : public UiFixture {
 protected:
  ScrollTest() {
    RectTransform* view = Element("View", root, {0, 0}, {400, 400});
    view->GetGameObject()->AddComponent<Image>();
    scroll = view->GetGameObject()->AddComponent<ScrollRect>();
    content = dynamic_cast<RectTransform*>(CreateUIObject("Content", view)->GetTransform());
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1000});
    content->SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetInertia(false);  // the drags below land exactly where the pointer leaves them
    RectTransform* item = Element("Item", content, {0, 0}, {400, 100});
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
    item->SetAnchoredPosition({0, -50});
    item->GetGameObject()->AddComponent<Image>();
    button = item->GetGameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    Frame();
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ScrollTest, DraggingScrollsClampedAndTakesTheClick) {
  EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f);  // at the top
  const Vector2 onItem{960, 540 + 150};
  Press(onItem);
  Move({960, 540 + 150 + 20});   // past the drag threshold: the drag starts here
  Move({960, 540 + 150 + 270});  // drag up: content moves up by 250
  Release({960, 540 + 150 + 270});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(scroll->IsDragging());
  EXPECT_NEAR(content->AnchoredPosition().y, 250.0f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0f - 250.0f / 600.0f, 1e-4f);

  Press({960, 540});
  Move({960, 560});
  Move({960, 540 + 2000});  // far past the end: clamped to the bottom
  Release({960, 540 + 2000});
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.0f, 1e-4f);

  std::vector<Vector2> values;
  scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
  scroll->SetNormalizedPosition({0, 1});
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 1e-3f);
  ASSERT_EQ(values.size(), 1u);

  Tap({960, 540 + 150});  // a tap without a drag still clicks
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, InertiaCoastsOnAndSlowsDown) {
  scroll->SetInertia(true);
  scroll->SetMovement(MovementType::Unrestricted);
  Press({960, 540});
  for (int i = 1; i <= 10; ++i) Move({960, 540.0f + 10.0f * static_cast<float>(i)});  // 500 units per second
  Release({960, 640});
  const float released = content->AnchoredPosition().y;
  const Vector2 v = scroll->Velocity();
  EXPECT_EQ(v.x, 0.0f);
  EXPECT_GT(v.y, 300.0f);
  EXPECT_LT(v.y, 500.0f);
  for (int i = 0; i < 50; ++i) Frame();  // one second
  EXPECT_GT(content->AnchoredPosition().y, released + 100.0f);
  EXPECT_NEAR(scroll->Velocity().y, v.y * 0.135f, v.y * 0.05f);  // DecelerationRate per second
  for (int i = 0; i < 200; ++i) Frame();
  EXPECT_EQ(scroll->Velocity().y, 0.0f);  // stops below 1 unit per second

  scroll->SetVelocity({0, 2000});  // clamped: the content stops at the end, and so does the velocity
  scroll->SetMovement(MovementType::Clamped);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 600.0f, 1e-3f);
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
}

TEST_F(ScrollTest, ElasticStretchesPastTheEndAndSpringsBack) {
  scroll->ReadProperties({{"movementType", "1"}, {"inertia", "false"}, {"elasticity", "0.1"}});
  ASSERT_EQ(scroll->Movement(), MovementType::Elastic);
  Press({960, 540});
  Move({960, 520});
  Move({960, 140});  // pulls the top 380 units down, past the start
  const float stretched = content->AnchoredPosition().y;
  EXPECT_LT(stretched, 0.0f);
  EXPECT_GT(stretched, -380.0f);  // the rubber band gives less than the pull
  Move({960, 40});
  EXPECT_LT(content->AnchoredPosition().y, stretched);  // further, ever less
  EXPECT_GT(content->AnchoredPosition().y - stretched, -100.0f);
  Release({960, 40});
  for (int i = 0; i < 50; ++i) Frame();
  EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);

  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(1.0f);  // content no wider than the view: nothing moves
  EXPECT_NEAR(content->AnchoredPosition().y, 300.0f, 1e-3f);
  EXPECT_EQ(content->AnchoredPosition().x, 0.0f);
}

}  // namespace
}  // namespace ui
