#pragma once
// A choice of one text option. A click (while interactable) shows the option list, or hides it when
// shown; choosing an option from the shown list sets Value and hides the list. Raises onValueChanged
// with the new index when the value changes; the caption text, when set, shows the chosen option.
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  Event<int> onValueChanged;

  [[nodiscard]] const std::vector<std::string>& Options() const noexcept { return options_; }
  // Keeps the value inside the new list (notifying when it moves); the options have no images.
  void SetOptions(std::vector<std::string> options);
  // Appends an option that shows an image (a sprite name) beside its text.
  void AddOption(std::string text, std::string image);
  // The image of an option ("" for none and for an index out of range).
  [[nodiscard]] std::string OptionImage(int index) const;
  [[nodiscard]] int Value() const noexcept { return value_; }
  // Clamped to the options (0 with none); raises onValueChanged when the value changes.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  [[nodiscard]] Text* CaptionText() const noexcept { return caption_.Get(); }
  void SetCaptionText(Text* text);

  [[nodiscard]] bool IsExpanded() const noexcept { return expanded_; }
  void Show();
  void Hide() noexcept { expanded_ = false; }
  // An option picked in the shown list; false (nothing changes) while hidden or out of range.
  bool Choose(int index);

  void OnPointerClick(PointerEventData& data) override;
  // Selectable's, "options" (texts joined by "|"), "value".
  void ReadProperties(const engine::PropertyMap& p) override;

 protected:
  void OnDisable() override { Hide(); }

 private:
  void Set(int value, bool notify);
  void RefreshShownValue();
  std::vector<std::string> options_;
  std::vector<std::string> optionImages_;  // one per option
  int value_ = 0;
  bool expanded_ = false;
  Ref<Text> caption_;
};

}  // namespace ui
