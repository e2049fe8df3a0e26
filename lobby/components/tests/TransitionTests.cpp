/*
 * Checks how two transition components change a control's look as the pointer enters, presses,
 * releases and leaves it. The helpers write mouse state into the engine's input and run a frame,
 * in which the event system passes the events on; the component then picks normal, highlighted,
 * pressed or disabled and writes that state's value. Because the look changes on events, the tests
 * overwrite values by hand between them to tell a fresh write from one that never happened. The
 * input state carries over from step to step, so the order of the calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "lobby/components/EZTransition.h"
#include "lobby/components/EZTransition2.h"
#include "platform/engine/Input.h"
#include "platform/ui/Outline.h"
#include "platform/ui/tests/UiFixture.h"

namespace EZComponent::UI {
namespace {

using engine::Vector3;
using ui::testing_support::UiFixture;

// The button covers x 860 to 1060 and y 500 to 580, so the first point is its centre and the
// second is well clear of it.
constexpr Vector2 kInside{960, 540};
constexpr Vector2 kOutside{100, 100};

// A 200x80 button in the middle of the screen, driven by the mouse.
class TransitionTest : public UiFixture {
 protected:
  TransitionTest() {
    rect = Element("Ok", root, {0, 0}, {200, 80});
    rect->GetGameObject()->AddComponent<ui::Image>();
    button = rect->GetGameObject()->AddComponent<ui::Button>();
    Frame();
  }

 public:  // reached from the steps' lambdas
  void MouseTo(Vector2 p) {
    engine.GetInput().SetMousePosition(p);
    Frame();
  }
  // Inside this method button is the key passed in and hides the ui::Button member of the same
  // name. The frame at the end delivers the event, so callers can check the result straight away.
  void MouseButton(engine::KeyCode button, bool down) {
    if (down) {
      engine.GetInput().PressKey(button);
    } else {
      engine.GetInput().ReleaseKey(button);
    }
    Frame();
  }
  void Down() { MouseButton(engine::KeyCode::Mouse0, true); }
  void Up() { MouseButton(engine::KeyCode::Mouse0, false); }

 protected:
  ui::RectTransform* rect = nullptr;
  ui::Button* button = nullptr;
};

using EZTransitionTest = TransitionTest;

TEST_F(EZTransitionTest, ScalesFollowThePointer) {
  auto* transition = rect->GetGameObject()->AddComponent<EZTransition>();
  transition->SetDisabledScale({0.5f, 0.5f, 0.5f});
  rect->SetLocalScale({2, 2, 2});
  Frame();
  EXPECT_EQ(rect->LocalScale(), (Vector3{2, 2, 2}));  // nothing until the first event

  // None of these three scales is set on the component, so they pin its defaults; only the
  // disabled scale was changed above.
  const Vector3 normal{1, 1, 1}, highlighted{1.05f, 1.05f, 1.05f}, pressed{0.95f, 0.95f, 0.95f};
  struct Step {
    const char* what;
    std::function<void(EZTransitionTest&)> act;
    Vector3 scale;
  };
  // Each step starts from the state the one before left. The press is remembered while the pointer
  // is away: leaving shows normal, coming back shows pressed, and only the release returns to
  // highlighted.
  const Step steps[] = {
      {"enter", [](EZTransitionTest& t) { t.MouseTo(kInside); }, highlighted},
      {"press inside", [](EZTransitionTest& t) { t.Down(); }, pressed},
      {"leave while held", [](EZTransitionTest& t) { t.MouseTo(kOutside); }, normal},
      {"back while held", [](EZTransitionTest& t) { t.MouseTo(kInside); }, pressed},
      {"release inside", [](EZTransitionTest& t) { t.Up(); }, highlighted},
      {"right button", [](EZTransitionTest& t) { t.MouseButton(engine::KeyCode::Mouse1, true); }, highlighted},
      {"leave", [](EZTransitionTest& t) { t.MouseTo(kOutside); }, normal},
  };
  for (const Step& s : steps) {
    s.act(*this);
    EXPECT_EQ(rect->LocalScale(), s.scale) << s.what;
  }

  // The press inside selected it; a press elsewhere deselects it, which shows the state again.
  EXPECT_EQ(ui::EventSystem::Current()->CurrentSelectedGameObject(), rect->GetGameObject());
  // The control already shows normal, so a scale of 3 is planted to prove that the deselection
  // writes the state again.
  rect->SetLocalScale({3, 3, 3});
  Down();
  EXPECT_EQ(ui::EventSystem::Current()->CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(rect->LocalScale(), normal);
  Up();
  // The event is handed straight to the component, so its own check of the button is tested
  // without the input and event system in between.
  ui::PointerEventData right;
  right.button = ui::PointerButton::Right;
  MouseTo(kInside);
  transition->OnPointerDown(right);  // only the primary button presses
  EXPECT_EQ(rect->LocalScale(), highlighted);

  button->SetInteractable(false);  // keeps its look until the next event
  EXPECT_EQ(rect->LocalScale(), highlighted);
  Down();
  EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  Up();
  // Disabled wins over the pointer's position: leaving would otherwise show the normal scale.
  MouseTo(kOutside);
  EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
  button->SetInteractable(true);
  button->SetEnabled(false);  // a control that is not enabled is disabled too
  MouseTo(kInside);
  EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 0.5f}));
}

TEST_F(EZTransitionTest, TemplatesGiveTheScales) {
  auto* transition = rect->GetGameObject()->AddComponent<EZTransition>();
  // Only two scales are given; the normal one keeps its default, as the last check shows.
  transition->ReadProperties({{"highlightedScale", "2,2,1"}, {"pressedScale", "0.5,0.5,1"}});
  MouseTo(kInside);
  EXPECT_EQ(rect->LocalScale(), (Vector3{2, 2, 1}));
  Down();
  EXPECT_EQ(rect->LocalScale(), (Vector3{0.5f, 0.5f, 1}));
  EXPECT_EQ(transition->NormalScale(), (Vector3{1, 1, 1}));
}

using EZTransition2Test = TransitionTest;

TEST_F(EZTransition2Test, EachKindShowsTheStateItsOwnWay) {
  auto* transition = rect->GetGameObject()->AddComponent<EZTransition2>();
  // The z of 7 is a marker: this component writes x and y alone, and the 7 has to survive to the
  // end of the test.
  rect->SetLocalScale({1, 1, 7});
  MouseTo(kInside);
  EXPECT_EQ(rect->LocalScale(), (Vector3{1.05f, 1.05f, 7}));  // Scale: x and y, z kept

  transition->SetTransitionType(EZTransition2::TransitionType::Size);  // applied at once
  // The states hold absolute sizes, not factors: the 200x80 button becomes 105x105.
  EXPECT_EQ(rect->SizeDelta(), (Vector2{105, 105}));
  Down();
  EXPECT_EQ(rect->SizeDelta(), (Vector2{95, 95}));
  // A size no state uses shows that choosing the current kind again returns without applying it.
  rect->SetSizeDelta({1, 1});
  transition->SetTransitionType(EZTransition2::TransitionType::Size);  // the same kind: nothing
  EXPECT_EQ(rect->SizeDelta(), (Vector2{1, 1}));

  transition->SetTransitionType(EZTransition2::TransitionType::OutlineDistance);  // no outline: skipped
  auto* outline = rect->GetGameObject()->AddComponent<ui::Outline>();
  // The outline was added after the kind was chosen, and this event is the first to reach it. The
  // release inside leaves the control highlighted, hence the distance of 3.
  Up();
  EXPECT_EQ(outline->EffectDistance(), (Vector2{3, 3}));
  transition->SetTransitionType(EZTransition2::TransitionType::OutlineColor);
  EXPECT_EQ(outline->EffectColor(), (engine::Color{1, 1, 1, 1}));
  Down();
  EXPECT_EQ(outline->EffectColor(), (engine::Color{1, 0.9215686f, 0.0156863f, 1}));

  transition->SetTransitionType(EZTransition2::TransitionType::Scale);
  // The visibility preset shrinks x and y to 0 for the disabled state. Neither this call nor
  // SetInteractable is relied on to refresh the look; the release that follows does it.
  transition->SetScaleState(ScaleState::visibility);
  button->SetInteractable(false);
  Up();
  EXPECT_EQ(rect->LocalScale(), (Vector3{0, 0, 7}));  // a disabled control hidden
  // None stops further writes but restores nothing, so the scale of 0 stays even though the
  // control is interactable again and the pointer has left.
  transition->SetTransitionType(EZTransition2::TransitionType::None);
  button->SetInteractable(true);
  MouseTo(kOutside);
  EXPECT_EQ(rect->LocalScale(), (Vector3{0, 0, 7}));
}

TEST_F(EZTransition2Test, TemplatesGiveTheKindAndTheStates) {
  auto* transition = rect->GetGameObject()->AddComponent<EZTransition2>();
  // The kind is given as the enumerator's number, and 4 selects the outline colour, so renumbering
  // the enum would change what templates mean. States are merged field by field: setting the
  // pressed size leaves the normal one at 100x100.
  transition->ReadProperties({{"transitionType", "4"}, {"outlineColorState.highlighted", "0,0,1,1"},
                              {"sizeState.pressed", "10,20"}});
  auto* outline = rect->GetGameObject()->AddComponent<ui::Outline>();
  MouseTo(kInside);
  EXPECT_EQ(outline->EffectColor(), (engine::Color{0, 0, 1, 1}));
  EXPECT_EQ(transition->GetSizeState().pressed, (Vector2{10, 20}));
  EXPECT_EQ(transition->GetSizeState().normal, (Vector2{100, 100}));
  EXPECT_EQ(transition->GetOutlineColorState().normal, (engine::Color{0, 1, 0, 1}));
}

TEST_F(EZTransition2Test, WithoutASelectableTheControlCountsAsInteractable) {
  ui::RectTransform* bare = Element("Bare", root, {0, 300}, {200, 80});
  bare->GetGameObject()->AddComponent<ui::Image>();
  bare->GetGameObject()->AddComponent<EZTransition2>();
  // The element sits 300 above the screen's centre, so 540 + 300 is its middle. It has no button
  // to ask, yet the pointer still highlights it instead of showing the disabled state.
  MouseTo({960, 840});
  EXPECT_EQ(bare->LocalScale(), (Vector3{1.05f, 1.05f, 1}));
}

}  // namespace
}  // namespace EZComponent::UI
