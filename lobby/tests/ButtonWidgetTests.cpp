/*
 * Drives the lobby's button and dropdown components with simulated touches and checks the
 * callbacks, flags, scales and colours that result. Each test builds a control under the fixture's
 * root, attaches the component and runs a frame before touching it. Tweens then get enough frames
 * to finish before their end values are read. Script callbacks report through note(); Seen()
 * returns those notes and clears them, so a check covers only what came since the previous one.
 */
#include <vector>

#include "framework/behaviour/UIButtonEvent.h"
#include "framework/sound/AudioController.h"
#include "lobby/tests/LobbyScriptFixture.h"
#include "lobby/widgets/BtnScalScripts.h"
#include "lobby/widgets/ButtonScaleScripts.h"
#include "lobby/widgets/UIButton.h"
#include "lobby/widgets/UIButtonScale.h"
#include "lobby/widgets/UIDropdown.h"
#include "platform/engine/tests/TestSupport.h"
#include "platform/ui/Dropdown.h"

namespace Lobby {
namespace {

using engine::testing_support::Near;
using engine::Vector3;

class ButtonWidgets : public testing_support::LobbyScriptFixture {};

TEST_F(ButtonWidgets, UIButtonEventReportsEveryPressAndReleaseToNativeCodeAndScripts) {
  auto* button = Control<Corvane::UIButtonEvent>("Pass", root, {0, 0});
  std::vector<std::string> native;
  button->AddListener([&] { native.push_back("down"); }, [&] { native.push_back("up"); });
  button->onClick.AddListener([&] { native.push_back("click"); });
  SetGlobal("pass", button);
  Run("pass:AddDownListener(function(b) note('down ' .. b.gameObject.name) end) "
      "pass:AddUpListener(function(b) note('up ' .. b.gameObject.name) end)");
  Frame();

  Tap(Screen({0, 0}));
  EXPECT_EQ(Seen(), "down Pass,up Pass");
  EXPECT_EQ(native, (std::vector<std::string>{"down", "up", "click"}));

  // Not interactable: press and release still reach both callbacks; no click.
  native.clear();
  button->SetInteractable(false);
  Tap(Screen({0, 0}));
  EXPECT_EQ(Seen(), "down Pass,up Pass");
  EXPECT_EQ(native, (std::vector<std::string>{"down", "up"}));

  // A released handle is refused and the earlier one stays; removing the script callbacks keeps the
  // native ones; scripts can replace the native ones too.
  const ::lua::LuaFunction released = ReleasedHandle();
  // Refusing the handle must not wipe the script callback set earlier, so the direct call below
  // still notes "down Pass".
  button->AddDownListener(released);
  Run("pass:OnPointerDown()");
  EXPECT_EQ(Seen(), "down Pass");
  native.clear();
  // Only the up callback is reassigned here. The tap then runs the script function for up and the
  // original native one for down, so each list holds a single entry.
  Run("pass:RemoveAllListener() pass.OnClickPointerUp = function() note('native up') end");
  Tap(Screen({0, 0}));
  EXPECT_EQ(Seen(), "native up");
  EXPECT_EQ(native, (std::vector<std::string>{"down"}));
  EXPECT_EQ(Run("return tostring(pass.OnClickPointerDown) .. ' ' .. tostring(pass.OnClickPointerUp)"), "true true");
  Run("pass:AddListener(nil, nil)");
  EXPECT_FALSE(button->OnClickPointerDown);
  EXPECT_FALSE(button->OnClickPointerUp);
}

// Each type is checked after a press and again after a whole tap, because the flag can differ
// between the two: for Down it is true after the press and false after the release.
TEST_F(ButtonWidgets, UIButtonSetsItsClickFlagByClickType) {
  using Type = UIButton::ClickType;
  struct Case {
    Type type;
    bool afterPress;  // IsClick after a press (the flag set beforehand)
    bool afterTap;    // IsClick after a whole tap from a cleared flag
    int actions;      // callback calls in that tap
  };
  const Case cases[] = {
      {Type::Click, false, true, 1},  // a press clears a click nobody polled yet
      {Type::Down, true, false, 1},
      {Type::Up, false, true, 1},
      {Type::Touch, true, false, 0},  // never set, never cleared
  };
  for (const Case& c : cases) {
    engine::GameObject* go = Control<ui::Image>("Give", root, {0, 0})->GetGameObject();
    auto* button = go->AddComponent<UIButton>();
    button->clickType = c.type;
    int actions = 0;
    button->AddListener([&] { ++actions; });
    Frame();
    button->SetBtnState(true);
    Press(Screen({0, 0}));
    EXPECT_EQ(button->GetBtnDown(), c.afterPress) << static_cast<int>(c.type);
    Release(Screen({0, 0}));
    actions = 0;
    // Touch starts set and must still be set after the tap, so its afterTap entry is not used. The
    // other types start cleared, so a true can only come from the tap itself.
    button->SetBtnState(c.type == Type::Touch);
    Tap(Screen({0, 0}));
    EXPECT_EQ(button->IsClick, c.type == Type::Touch ? true : c.afterTap) << static_cast<int>(c.type);
    EXPECT_EQ(actions, c.actions) << static_cast<int>(c.type);
    // The cases share one spot, so the old button must be gone before the next one is pressed
    // there.
    engine::Object::Destroy(go);
    Frame();
  }
}

TEST_F(ButtonWidgets, BtnScalScriptsPressKeepsTheCornerAndComesBackAfterRelease) {
  auto* rect = Element("Buy", root, {0, 0}, {200, 100});
  rect->GetGameObject()->AddComponent<ui::Image>();
  auto* scale = rect->GetGameObject()->AddComponent<BtnScalScripts>();
  scale->ReadProperties({{"Scale", "0.9"}, {"time", "0.2"}});
  Frame();

  Press(Screen({0, 0}));
  for (int i = 0; i < 10; ++i) Frame();  // the press tween (0.1 s) has finished
  EXPECT_TRUE(Near(rect->LocalScale(), {0.9f, 0.9f, 0.9f}));
  // Half the size is 100 by 50. At scale 0.9 the left edge would move from -100 to -90, and the
  // shift of -10 puts it back at -100; the bottom edge likewise returns from -45 to -50.
  EXPECT_NEAR(rect->AnchoredPosition().x, -10.0f, 1e-3f);  // |100 * 0.1| towards the left
  EXPECT_NEAR(rect->AnchoredPosition().y, -5.0f, 1e-3f);   // |50 * 0.1| down
  Release(Screen({0, 0}));
  Press(Screen({0, 0}));  // while the release tween runs: only held, no new press animation
  EXPECT_TRUE(scale->IsHeld());
  Release(Screen({0, 0}));
  for (int i = 0; i < 10; ++i) Frame();
  // The interrupted release must still end at the original pose. Had the second press taken the
  // half-restored pose as its rest pose, these values would miss 1 and 0.
  EXPECT_TRUE(Near(rect->LocalScale(), Vector3::One()));
  EXPECT_NEAR(rect->AnchoredPosition().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rect->AnchoredPosition().y, 0.0f, 1e-3f);

  // Disabled mid-press: back at once, tweens gone.
  Press(Screen({0, 0}));
  Frame();
  scale->SetEnabled(false);
  // Read before another frame runs, so the reset has to happen within the disabling call.
  EXPECT_TRUE(Near(rect->LocalScale(), Vector3::One()));
  EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0, 0}));
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_TRUE(Near(rect->LocalScale(), Vector3::One()));
}

TEST_F(ButtonWidgets, ButtonScaleScriptsAnimatesThroughTheButtonEventAndPlaysItsSound) {
  engine::GameObject::Create("Audio")->AddComponent<Corvane::AudioController>()->AddItem(
      "UI", "Sound_UI_OkButton", std::make_shared<engine::AudioClip>("ok", 44100, 1, 4410));
  engine::GameObject* pair = ui::CreateUIObject("Pair", root);
  // The glow is the button's sibling. With the properties below, a press shrinks it to 0.4 while
  // the button grows to 1.2, and the release restores both.
  auto* glow = ui::CreateUIObject("Glow", pair->GetTransform())->AddComponent<ui::Image>();
  auto* button = Control<Corvane::UIButtonEvent>("Start", pair->GetTransform(), {0, 0});
  auto* scale = button->GetGameObject()->AddComponent<ButtonScaleScripts>();
  scale->ReadProperties({{"Scale", "1.2"}, {"time", "0.1"}, {"type", "1"}});
  Frame();

  Press(Screen({0, 0}));
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(Near(glow->GetTransform()->LocalScale(), {0.4f, 0.4f, 0.4f}));
  EXPECT_TRUE(Near(button->GetTransform()->LocalScale(), {1.2f, 1.2f, 1.2f}));
  Release(Screen({0, 0}));
  EXPECT_NE(Corvane::AudioController::Instance()->GetGameObject()->GetComponentInChildren<engine::AudioSource>(), nullptr);
  EXPECT_LT(glow->GetColor().a, 1.0f);  // faded out at once, fading back in
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_TRUE(Near(glow->GetTransform()->LocalScale(), Vector3::One()));
  EXPECT_TRUE(Near(button->GetTransform()->LocalScale(), Vector3::One()));
  EXPECT_FLOAT_EQ(glow->GetColor().a, 1.0f);

  // With this flag set a press leaves the scale alone: the same six frames that reached 1.2 before
  // now end at 1.
  scale->m_IsExecute = true;
  Press(Screen({0, 0}));
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_TRUE(Near(button->GetTransform()->LocalScale(), Vector3::One()));
}

TEST_F(ButtonWidgets, UIButtonScaleEnlargesOnlyAnInteractableButton) {
  auto* button = Control<ui::Button>("Tab", root, {0, 0});
  button->GetGameObject()->AddComponent<Corvane::UI::UIButtonScale>();
  Frame();
  Press(Screen({0, 0}));
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(Near(button->GetTransform()->LocalScale(), {1.1f, 1.1f, 1.1f}));
  Release(Screen({0, 0}));
  // The scale has to be back at 1 before the button is made non-interactable, or the last check
  // could see the remains of the first press.
  for (int i = 0; i < 8; ++i) Frame();
  button->SetInteractable(false);
  Press(Screen({0, 0}));
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_TRUE(Near(button->GetTransform()->LocalScale(), Vector3::One()));
}

TEST_F(ButtonWidgets, UIDropdownTakesOptionsFromScriptsAndShowsItsIndicator) {
  engine::GameObject* go = Control<ui::Dropdown>("Mode", root, {0, 0})->GetGameObject();
  ui::CreateUIObject("Label", go->GetTransform());
  auto* arrow = ui::CreateUIObject("Arrow", go->GetTransform())->AddComponent<ui::Image>();
  auto* dropdown = go->AddComponent<UIDropdown>();
  dropdown->ReadProperties({{"selectSprite", "arrow_up"}, {"noSelectSprite", "arrow_down"}});
  SetGlobal("mode", dropdown);
  Frame();
  Run(R"(
    mode:AddOptionData('1 v 1', 'solo')
    mode:AddOptionData('2 v 2', 'duo')
    mode:AddOptionData('3 v 3', 'trio'))");
  // The second argument is the option's image name and options count from 0, so index 1 gives
  // "duo".
  EXPECT_EQ(go->GetComponent<ui::Dropdown>()->OptionImage(1), "duo");

  Press(Screen({0, 0}));
  EXPECT_EQ(arrow->Sprite(), "arrow_up");
  Release(Screen({0, 0}));
  EXPECT_EQ(Run("mode:SetSelectValue(2) return mode.selectIndex"), "2");
  EXPECT_EQ(arrow->Sprite(), "arrow_down");
  // selectIndex is written when the dropdown's value changes, not by SetSelectValue itself: the
  // dropdown still stands at 2, so the 0 put in by the script survives.
  EXPECT_EQ(Run("mode.selectIndex = 0 mode:SetSelectValue(2) return mode.selectIndex"), "0");  // no change, no event
}

}  // namespace
}  // namespace Lobby
