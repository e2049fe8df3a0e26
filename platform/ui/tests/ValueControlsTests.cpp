/*
 * Drives slider, dropdown, input field and event trigger through simulated touches and direct
 * calls, and checks both the resulting value and the exact list of change events. The controls sit
 * over the same centred rectangle, so a tap position translates directly into a place on the
 * control. The last test sets the same kinds of control from prefab text instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/Asset.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/tests/UiFixture.h"

namespace ui {
namespace {

using testing_support::UiFixture;

class ValueControls : public UiFixture {
 protected:
  // A control of type T over a 400x100 rectangle at the screen's centre (760..1160 x 490..590).
  template <class T>
  T* Control(const char* name) {
    RectTransform* r = Element(name, root, {0, 0}, {400, 100});
    r->GetGameObject()->AddComponent<Image>();
    return r->GetGameObject()->AddComponent<T>();
  }
};

// Values come from the pointer's place along the 400 pixels, and a change event is sent when the
// value really changes. Holding or releasing the pointer at the same spot adds nothing to the
// list.
TEST_F(ValueControls, SliderFollowsThePointerInsideItsRange) {
  auto* slider = Control<Slider>("Volume");
  slider->SetRange(0, 10);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  Frame();

  // 300 / 400 of the range 0..10 is 7.5. The next move, to 320, gives 8.
  Press({760 + 300, 540});  // 300 of 400 pixels from the left edge
  EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
  Move({760 + 320, 540});  // past the drag threshold
  Move({760 + 600, 540});  // beyond the right edge: clamped
  Release({760 + 600, 540});
  EXPECT_FLOAT_EQ(slider->Value(), 10.0f);

  slider->SetWholeNumbers(true);
  slider->SetDirection(SliderDirection::RightToLeft);
  // The direction flips the measure: 400 - 270 = 130 pixels from the right, and 130 / 400 * 10 =
  // 3.25 becomes 3.
  Tap({760 + 270, 540});  // 130 of 400 from the right: 3.25, rounded
  EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
  slider->SetInteractable(false);
  // On the reversed slider the left edge would stand for 10, but a slider that is not interactable
  // ignores the touch.
  Tap({760, 540});
  slider->SetValueWithoutNotify(5);
  // The silent 5 above left no event. Shrinking the range moves the value to 4, and that is
  // reported even though the slider is not interactable.
  slider->SetRange(0, 4);  // the value moves into the new range and says so
  EXPECT_EQ(changes, (std::vector<float>{7.5f, 8.f, 10.f, 3.f, 4.f}));
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1.0f);
}

// The bounds can be set one by one and may cross for a while, for instance when both are being
// replaced. The value is kept inside at every step and reports a move when it has to.
TEST_F(ValueControls, SliderBoundsSetApartKeepTheValueInside) {
  auto* slider = Control<Slider>("Volume");
  slider->SetRange(0, 10);
  slider->SetValue(6);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetMaxValue(20);  // still inside: no change
  // 6 within 0..20 is 0.3.
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.3f);
  slider->SetMinValue(8);  // the value moves up to the new minimum
  slider->SetMaxValue(9);
  // The bounds read back as they were set, 8 and 5, and are not swapped. The value 8 lies inside
  // 5..8, so no further event follows.
  slider->SetMaxValue(5);  // below the minimum: the range is taken between the two
  EXPECT_FLOAT_EQ(slider->MinValue(), 8.0f);
  EXPECT_FLOAT_EQ(slider->MaxValue(), 5.0f);
  EXPECT_EQ(changes, (std::vector<float>{8.f}));
}

// A choice counts only while the list is open, closes it, and updates the caption along with the
// value.
TEST_F(ValueControls, DropdownOpensOnAClickAndReportsTheChosenIndex) {
  auto* dropdown = Control<Dropdown>("Quality");
  auto* caption = CreateUIObject("Label", dropdown->GetTransform())->AddComponent<Text>();
  dropdown->SetCaptionText(caption);
  dropdown->SetOptions({"Low", "Mid", "High"});
  std::vector<int> changes;
  dropdown->onValueChanged.AddListener([&](int v) { changes.push_back(v); });
  Frame();

  EXPECT_FALSE(dropdown->Choose(2));  // hidden: nothing to pick from
  Tap({960, 540});
  ASSERT_TRUE(dropdown->IsExpanded());
  EXPECT_TRUE(dropdown->Choose(2));
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(caption->GetText(), "High");
  Tap({960, 540});
  Tap({960, 540});  // a second click hides it again
  EXPECT_FALSE(dropdown->IsExpanded());

  // There are three options, so 7 becomes index 2, which is already chosen, and no event is sent.
  dropdown->SetValue(7);                 // clamped to the last option, no change
  // Index 2 no longer exists, so the value drops to 0 and reports it. That is the second and last
  // entry in changes.
  dropdown->SetOptions({"Only"});        // the value moves into the shorter list
  dropdown->SetValueWithoutNotify(-1);
  dropdown->SetInteractable(false);
  Tap({960, 540});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
  EXPECT_EQ(caption->GetText(), "Only");

  // Images are kept per option. An option without one and an index past the end are answered
  // alike, so callers need no range check.
  dropdown->AddOption("Flag", "flag_red");
  EXPECT_EQ(dropdown->Options(), (std::vector<std::string>{"Only", "Flag"}));
  EXPECT_EQ(dropdown->OptionImage(0), "");
  EXPECT_EQ(dropdown->OptionImage(1), "flag_red");
  EXPECT_EQ(dropdown->OptionImage(2), "");
  // Replacing the options drops the old images too, otherwise "B" would show the flag that
  // belonged to the former second option.
  dropdown->SetOptions({"A", "B"});
  EXPECT_EQ(dropdown->OptionImage(1), "");
}

// Typed text is appended only if the field is focused and interactable. An accepted call sends one
// event carrying the whole text so far, hence "Ke" and then "Keeper".
TEST_F(ValueControls, InputFieldTakesTypedTextOnlyWhileFocused) {
  auto* field = Control<InputField>("Name");
  auto* shown = CreateUIObject("Text", field->GetTransform())->AddComponent<Text>();
  field->SetTextComponent(shown);
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](std::string text) { changes.push_back(std::move(text)); });
  Frame();

  field->TypeText("lost");  // not focused
  Tap({960, 540});
  ASSERT_TRUE(field->IsFocused());
  field->TypeText("Ke");
  field->TypeText("eper");
  field->SetInteractable(false);
  field->TypeText("!");
  // Interactable again, so that the missing focus is what turns away the "?" after the field is
  // deactivated.
  field->SetInteractable(true);
  field->DeactivateInputField();
  field->TypeText("?");
  field->SetText("Keeper");  // unchanged: no event
  EXPECT_EQ(changes, (std::vector<std::string>{"Ke", "Keeper"}));
  EXPECT_EQ(shown->GetText(), "Keeper");
}

// Entries of the same kind run in the order in which they were added. Both PointerDown entries
// fire on the press, before the click that comes with the release.
TEST_F(ValueControls, EventTriggerRunsTheEntriesOfEachKind) {
  auto* trigger = Control<EventTrigger>("Area");
  std::vector<std::string> seen;
  for (const auto& [type, tag] : {std::pair{EventTriggerType::PointerDown, "down"},
                                  {EventTriggerType::PointerClick, "click"},
                                  {EventTriggerType::PointerDown, "down2"}}) {
    EventTrigger::Entry& entry = trigger->triggers.emplace_back();
    entry.eventID = type;
    // The reference to the entry is used within this pass of the loop alone, because adding the
    // next one may move the stored entries. The callback takes its own copy of the tag.
    entry.callback.AddListener([&seen, tag = std::string(tag)](PointerEventData&) { seen.push_back(tag); });
  }
  Frame();
  Tap({960, 540});
  EXPECT_EQ(seen, (std::vector<std::string>{"down", "down2", "click"}));
}

// Values given as text pass through the same rules as values set in code: 2.6 becomes 3 on a
// slider with whole numbers.
TEST_F(ValueControls, TemplatesSetTheControlsValues) {
  RegisterComponentTypes();
  engine::PrefabNode node;
  node.name = "Settings";
  node.transformType = "RectTransform";
  node.components = {{"Slider", {{"minValue", "1"}, {"maxValue", "5"}, {"wholeNumbers", "true"}, {"value", "2.6"}}},
                     {"Dropdown", {{"options", "A|B|"}, {"value", "2"}}},
                     {"InputField", {{"text", "hi"}, {"interactable", "false"}}}};
  engine::GameObject* go = engine::Prefab("Settings", node).Instantiate(root);
  EXPECT_FLOAT_EQ(go->GetComponent<Slider>()->Value(), 3.0f);
  EXPECT_EQ(go->GetComponent<Dropdown>()->Options(), (std::vector<std::string>{"A", "B", ""}));
  // Index 2 is valid because the bar at the end of "A|B|" yields a third, empty option.
  EXPECT_EQ(go->GetComponent<Dropdown>()->Value(), 2);
  EXPECT_EQ(go->GetComponent<InputField>()->GetText(), "hi");
  // A field that is not interactable refuses typing, yet its text can still come from the
  // template.
  EXPECT_FALSE(go->GetComponent<InputField>()->IsInteractable());
}

}  // namespace
}  // namespace ui
