/*
 * Routes text changes from code, typing and properties through Set, which updates the stored text,
 * then the text component, then the listeners.
 */
#include "platform/ui/InputField.h"

namespace ui {

void InputField::SetText(std::string text) { Set(std::move(text), true); }

void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::Set(std::string text, bool notify) {
  // Equal text stops here, so a listener that writes the same text back does not recurse.
  if (text == text_) return;
  text_ = std::move(text);
  if (Text* shown = textComponent_.Get()) shown->SetText(text_);
  if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetTextComponent(Text* text) {
  textComponent_ = text;
  if (text != nullptr) text->SetText(text_);
}

void InputField::ActivateInputField() {
  if (Responds()) focused_ = true;
}

void InputField::TypeText(std::string_view typed) {
  if (focused_ && Responds() && !typed.empty()) SetText(text_ + std::string(typed));
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace ui
