/*
 * Checks how a Lua panel module and its control callbacks are tied to a LuaBehaviour. The fixture
 * defines the module, builds the panel with its controls, adds the behaviour and shares them all
 * with Lua as globals. Tests bind functions from scripts, then tap controls or set their values
 * and read what was noted with seen, which also empties the record. Handles are kept in Callbacks
 * under the control's object name, and this one map explains the results for twins, duplicates and
 * removal.
 */
#include "framework/behaviour/LuaBehaviour.h"

#include "framework/behaviour/UIButtonEvent.h"
#include "framework/tests/ScriptUiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace Corvane {
namespace {

// A panel "UITestPanel" whose module logs what reaches it; two buttons named "Ok" (the first a
// UIButtonEvent) left and right of the centre, a toggle "Sound" below and a bare "Label".
class LuaBehaviourTest : public testing_support::ScriptUiFixture {
 protected:
  LuaBehaviourTest() {
    EXPECT_EQ(Run(R"(
      got = {}
      function note(s) got[#got + 1] = s end
      UITestPanel = {}
      function UITestPanel.Awake(go) note('awake ' .. go.name) end
      function UITestPanel.Start() note('start') end
      function seen() local s = table.concat(got, ',') got = {} return s end)"),
              "");
    // The object's name must equal the module's, and the module must exist before the behaviour is
    // added, because Awake is looked up there by that name.
    panel = ui::CreateUIObject("UITestPanel", root);
    ok = Control<UIButtonEvent>("Ok", panel->GetTransform(), {-300, 0});
    okTwin = Control<ui::Button>("Ok", panel->GetTransform(), {300, 0});
    sound = Control<ui::Toggle>("Sound", panel->GetTransform(), {0, 300});
    label = ui::CreateUIObject("Label", panel->GetTransform());
    behaviour = panel->AddComponent<LuaBehaviour>();
    SetGlobal("lb", behaviour);
    SetGlobal("ok", ok->GetGameObject());
    SetGlobal("okButton", ok);
    SetGlobal("okTwin", okTwin->GetGameObject());
    SetGlobal("sound", sound->GetGameObject());
    SetGlobal("label", label);
    // One frame is needed for Start, so after construction the record already holds "awake
    // UITestPanel,start". Tests that compare later notes empty it first.
    Frame();
  }
  // Screen points of the controls: the centre (960, 540) plus the offsets given in the
  // constructor. Move both together.
  static constexpr engine::Vector2 kOk{960 - 300, 540};
  static constexpr engine::Vector2 kOkTwin{960 + 300, 540};
  static constexpr engine::Vector2 kSound{960, 540 + 300};

  engine::GameObject* panel = nullptr;
  UIButtonEvent* ok = nullptr;
  ui::Button* okTwin = nullptr;
  ui::Toggle* sound = nullptr;
  engine::GameObject* label = nullptr;
  LuaBehaviour* behaviour = nullptr;
};

TEST_F(LuaBehaviourTest, ModuleNamedLikeTheObjectGetsAwakeThenStart) {
  EXPECT_EQ(Run("return seen()"), "awake UITestPanel,start");
}

TEST_F(LuaBehaviourTest, PointerDownUpAndClicksReachScriptsInOrder) {
  Run("seen()");
  ASSERT_EQ(Run(R"(
    okButton:AddDownListener(function(button) note('down ' .. button.gameObject.name) end)
    okButton:AddUpListener(function(button) note('up ' .. button.gameObject.name) end)
    lb:AddClick(ok, function(go) note('first ' .. go.name) end)
    lb:AddClick(ok, function(go) note('second ' .. go.name) end))"),
            "");
  // Press and release are checked apart to show that clicks wait for the release and then follow
  // the up listener.
  Press(kOk);
  EXPECT_EQ(Run("return seen()"), "down Ok");
  Release(kOk);
  EXPECT_EQ(Run("return seen()"), "up Ok,first Ok,second Ok");

  // Only the newer handle is kept; the older listener still runs and the released one is refused.
  Run("lb:RemoveClick(ok)");
  // Both clicks shared the key "Ok" and the second handle had replaced the first, so a single
  // RemoveClick empties the map while "first" is no longer tracked.
  EXPECT_TRUE(behaviour->Callbacks().empty());
  Tap(kOk);
  EXPECT_EQ(Run("return seen()"), "down Ok,up Ok,first Ok");
  EXPECT_TRUE(Logged("LuaFunction has been disposed"));
}

TEST_F(LuaBehaviourTest, SameNamedButtonsShareOneEntryButKeepTheirOwnFunctions) {
  Run("seen() lb:AddClick(ok, function() note('left') end) lb:AddClick(okTwin, function() note('right') "
      "end)");
  // The second AddClick replaces the handle stored under "Ok" but does not touch the listener
  // already on the left button, hence one entry and two working buttons.
  ASSERT_EQ(behaviour->Callbacks().size(), 1u);
  Tap(kOk);
  Tap(kOkTwin);
  EXPECT_EQ(Run("return seen()"), "left,right");
  Run("lb:RemoveClick(ok)");  // releases the right-hand function, the one kept
  Tap(kOk);
  Tap(kOkTwin);
  EXPECT_EQ(Run("return seen()"), "left");
}

TEST_F(LuaBehaviourTest, GuardsAndDuplicateValueBindings) {
  struct Case {
    const char* code;
    const char* expected;
  };
  // Order matters: the last case fails just because the one before it has bound "Sound". Clicks
  // behave differently, since adding one for a known name replaces the entry without an error.
  const std::vector<Case> cases = {
      {"lb:AddClick(nil, function() end) lb:RemoveClick(nil) return 'quiet'", "quiet"},
      {"local f = function() end lb:AddClick(label, f) return 'stored'", "stored"},
      {"lb:AddToggleClick(sound, function(go, on) note(go.name .. ' ' .. tostring(on)) end) return 'bound'",
       "bound"},
      {"lb:AddToggleClick(sound, function() note('twice') end)",
       "error: chunk:1: LuaBehaviour:AddToggleClick: An item with the same key has already been added. Key: "
       "Sound"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  // The label carries no button, yet its function was stored under its name.
  EXPECT_EQ(behaviour->Callbacks().count("Label"), 1u);
  Run("seen()");
  Tap(kSound);
  // The toggle starts switched on, so one tap reports false. "twice" is absent, which shows that
  // the refused binding left no listener behind.
  EXPECT_EQ(Run("return seen()"), "Sound false");
}

TEST_F(LuaBehaviourTest, ValueChangesReachScriptsOnceBoundWithTheNewValue) {
  auto* quality = Control<ui::Dropdown>("Quality", panel->GetTransform(), {0, -300});
  auto* volume = Control<ui::Slider>("Volume", panel->GetTransform(), {-300, -300});
  auto* field = Control<ui::InputField>("Name", panel->GetTransform(), {300, -300});
  quality->SetOptions({"Low", "Mid", "High"});
  SetGlobal("quality", quality->GetGameObject());
  SetGlobal("volume", volume->GetGameObject());
  SetGlobal("field", field->GetGameObject());
  ASSERT_EQ(Run(R"(
    seen()
    lb:AddDropDownChange(quality, function(go, i) note(go.name .. ' ' .. i) end)
    lb:AddSliderClick(volume, function(go, v) note(go.name .. ' ' .. v) end)
    lb:AddFieldEvent(field, function(go, text) note(go.name .. ' ' .. text) end))"),
            "");
  struct Case {
    const char* code;
    const char* expected;
  };
  // The three bindings above already hold these names, so every second binding is refused with the
  // key in the message. In the last case "Quality" is taken too, but a nil function returns
  // quietly before the duplicate check is reached.
  const std::vector<Case> cases = {
      {"lb:AddDropDownChange(quality, function() note('twice') end)",
       "error: chunk:1: LuaBehaviour:AddDropDownChange: An item with the same key has already been added. Key: "
       "Quality"},
      {"lb:AddSliderClick(volume, function() note('twice') end)",
       "error: chunk:1: LuaBehaviour:AddSliderClick: An item with the same key has already been added. Key: "
       "Volume"},
      {"lb:AddFieldEvent(field, function() note('twice') end)",
       "error: chunk:1: LuaBehaviour:AddFieldEvent: An item with the same key has already been added. Key: Name"},
      // The handle is kept before the control is looked up.
      {"lb:AddSliderClick(label, function() end) return 'kept'", "kept"},
      {"lb:AddFieldEvent(nil, function() end) lb:AddDropDownChange(quality, nil) return 'quiet'", "quiet"},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.code), c.expected) << c.code;
  EXPECT_TRUE(Logged("LuaBehaviour.AddSliderClick: Label carries no Slider"));
  EXPECT_EQ(behaviour->Callbacks().count("Label"), 1u);

  // The values are set from code instead of by taps, and the listeners still fire. Option indexes
  // count from 0, so 2 is "High".
  quality->SetValue(2);
  volume->SetValue(0.25f);
  field->SetText("Keeper");
  field->SetText("Keeper");  // no change, no call
  EXPECT_EQ(Run("return seen()"), "Quality 2,Volume 0.25,Name Keeper");

  // A released handle is refused on the next change; the other bindings go on.
  Run("lb:RemoveClick(volume)");
  volume->SetValue(1.0f);
  quality->SetValue(0);
  EXPECT_TRUE(Logged("LuaFunction has been disposed"));
  EXPECT_EQ(Run("return seen()"), "Quality 0");
}

TEST_F(LuaBehaviourTest, DestructionReleasesEveryHandle) {
  Run("held = function() note('late') end lb:AddClick(ok, held) lb:AddToggleClick(sound, held)");
  std::vector<::lua::LuaFunction> kept;
  // Copies are taken now because the map goes away with the behaviour. They refer to the same
  // underlying functions, so they can tell afterwards whether those were released.
  for (const auto& [name, func] : behaviour->Callbacks()) kept.push_back(func);
  engine::Object::Destroy(panel);
  // Destroy takes effect with the frame, so the handles are checked after it.
  Frame();
  for (const auto& func : kept) EXPECT_FALSE(func.IsAlive());
  EXPECT_TRUE(Logged("~UITestPanel was destroy!"));
}

}  // namespace
}  // namespace Corvane
