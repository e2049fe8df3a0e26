#pragma once
// One line of text the user edits. A click (while interactable) focuses the field; text typed while
// it is focused and interactable (TypeText, fed by the device keyboard) is appended. Raises
// onValueChanged with the whole new text whenever it changes; the text component, when set, shows it.
#include <string>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  Event<std::string> onValueChanged;

  [[nodiscard]] const std::string& GetText() const noexcept { return text_; }
  // Raises onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  [[nodiscard]] Text* TextComponent() const noexcept { return textComponent_.Get(); }
  void SetTextComponent(Text* text);

  [[nodiscard]] bool IsFocused() const noexcept { return focused_; }
  void ActivateInputField();
  void DeactivateInputField() noexcept { focused_ = false; }
  // Keyboard input: appended only while focused and interactable.
  void TypeText(std::string_view typed);

  void OnPointerClick(PointerEventData& data) override;
  // Selectable's, "text".
  void ReadProperties(const engine::PropertyMap& p) override {
    Selectable::ReadProperties(p);
    Set(p.GetString("text", text_), false);
  }

 protected:
  void OnDisable() override { DeactivateInputField(); }

 private:
  void Set(std::string text, bool notify);
  std::string text_;
  bool focused_ = false;
  Ref<Text> textComponent_;
};

}  // namespace ui
