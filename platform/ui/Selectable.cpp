/*
 * Turns pointer clicks into button events and toggle changes, and keeps the toggles of a group
 * exclusive. A toggle refers to its group and the group lists its toggles, so Set can look at the
 * others and switch them off through that list.
 */
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace ui {

SelectionState Selectable::State() const noexcept {
  if (!interactable_) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  return hovered_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Button::OnPointerClick(PointerEventData&) {
  if (Responds()) onClick.Invoke();
}

void Toggle::SetIsOn(bool on) { Set(on, true); }

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_ == on) return;
  ToggleGroup* group = group_.Get();
  if (!on && group && !group->allowSwitchOff_ && IsActiveAndEnabled()) {
    // The last toggle on in a group that must keep one on stays on.
    const bool othersOn = std::any_of(group->toggles_.begin(), group->toggles_.end(),
                                      [this](Toggle* t) { return t != this && t->isOn_; });
    if (!othersOn) return;
  }
  // Must come before the others are switched off: their own check for another toggle being on then
  // finds this one and lets them go.
  isOn_ = on;
  if (on && group) {
    // Walks a copy because a notified listener may change the group's list.
    for (Toggle* other : std::vector<Toggle*>(group->toggles_))
      if (other != this && other->isOn_) other->Set(false, notify);
  }
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) std::erase(old->toggles_, this);
  group_ = group;
  if (!group) return;
  group->toggles_.push_back(this);
  if (isOn_ && group->AnyTogglesOn()) {
    const bool othersOn =
        std::any_of(group->toggles_.begin(), group->toggles_.end(), [this](Toggle* t) { return t != this && t->isOn_; });
    // The newcomer gives way to the toggle already on, without notifying.
    if (othersOn) isOn_ = false;
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (Responds()) SetIsOn(!isOn_);
}

bool ToggleGroup::AnyTogglesOn() const noexcept {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
  const bool keep = allowSwitchOff_;
  // Without this, Set would refuse to turn off the last active toggle.
  allowSwitchOff_ = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->SetIsOn(false);
  allowSwitchOff_ = keep;
}

}  // namespace ui
