/*
 * Keeps the options, the chosen index and the open state of the list in step. Changes of the index
 * go through Set, which clamps it, refreshes the caption and then notifies if asked. Clicks open
 * or close the list, while Choose closes it and sets the value.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

namespace ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
  options_ = std::move(options);
  optionImages_.assign(options_.size(), std::string());
  Set(value_, true);
  // Set returns early when the index stays put, yet the text at that index may be new.
  RefreshShownValue();
}

void Dropdown::AddOption(std::string text, std::string image) {
  options_.push_back(std::move(text));
  optionImages_.push_back(std::move(image));
  RefreshShownValue();
}

std::string Dropdown::OptionImage(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < optionImages_.size() ? optionImages_[static_cast<std::size_t>(index)]
                                                                              : std::string();
}

void Dropdown::SetValue(int value) { Set(value, true); }

void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
  const int last = std::max(0, static_cast<int>(options_.size()) - 1);
  // With three options 5 becomes 2; with none, last is 0 and so is the value.
  const int v = std::clamp(value, 0, last);
  if (v == value_) return;
  value_ = v;
  RefreshShownValue();
  if (notify) onValueChanged.Invoke(v);
}

void Dropdown::SetCaptionText(Text* text) {
  caption_ = text;
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = caption_.Get())
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)]);
}

void Dropdown::Show() {
  if (Responds() && !options_.empty()) expanded_ = true;
}

bool Dropdown::Choose(int index) {
  if (!expanded_ || index < 0 || index >= static_cast<int>(options_.size())) return false;
  // Closed first, so onValueChanged listeners already see the list hidden.
  Hide();
  SetValue(index);
  return true;
}

void Dropdown::OnPointerClick(PointerEventData&) {
  if (!Responds()) return;
  if (expanded_)
    Hide();
  else
    Show();
}

void Dropdown::ReadProperties(const engine::PropertyMap& p) {
  Selectable::ReadProperties(p);
  if (p.Has("options")) {
    options_.clear();
    const std::string joined = p.GetString("options");
    for (std::size_t start = 0;;) {
      const std::size_t bar = joined.find('|', start);
      // For the last piece bar is npos, and the huge count makes substr run to the end. "a||b"
      // yields three options, the middle one empty.
      options_.push_back(joined.substr(start, bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    optionImages_.assign(options_.size(), std::string());
  }
  Set(p.GetInt("value", value_), false);
}

}  // namespace ui
