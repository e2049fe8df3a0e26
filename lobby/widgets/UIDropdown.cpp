/*
 * Keeps the indicator image and the chosen index in step with the dropdown that Awake finds and
 * listens to. Pointer and select events change the image directly through ShowIndicator; value
 * changes arrive through the listener.
 */
#include "lobby/widgets/UIDropdown.h"

#include <spdlog/spdlog.h>

#include "platform/engine/GameObject.h"

namespace Lobby {

void UIDropdown::ReadProperties(const engine::PropertyMap& p) {
  selectSprite = p.GetString("selectSprite", selectSprite);
  noSelectSprite = p.GetString("noSelectSprite", noSelectSprite);
}

void UIDropdown::Awake() {
  selectIndex = 0;
  dropdown = GetComponent<ui::Dropdown>();
  if (!dropdown) {
    spdlog::error("UIDropdown on {}: no dropdown on the object", GetGameObject()->GetName());
    return;
  }
  const engine::Ref<UIDropdown> self(this);
  // SetSelectValue also ends up here when the value differs, so selectIndex follows changes made
  // by scripts as well as by the player.
  dropdown->onValueChanged.AddListener([self](int value) {
    if (!self) return;
    self->selectIndex = value;
    self->ShowIndicator(self->noSelectSprite);
  });
}

void UIDropdown::AddOptionData(const std::string& text, const std::string& sprite) {
  if (dropdown) dropdown->AddOption(text, sprite);
}

void UIDropdown::SetSelectValue(int value) {
  if (dropdown) dropdown->SetValue(value);
}

void UIDropdown::OnPointerDown(ui::PointerEventData& /*data*/) { ShowIndicator(selectSprite); }

void UIDropdown::OnSelect(ui::PointerEventData& /*data*/) { ShowIndicator(noSelectSprite); }

void UIDropdown::ShowIndicator(const std::string& sprite) const {
  // Index 1 is the second child, so the order of the children matters; a missing child or one
  // without an image is skipped.
  engine::Transform* indicator = GetTransform()->GetChild(1);
  if (auto* image = indicator != nullptr ? indicator->GetComponent<ui::Image>() : nullptr) image->SetSprite(sprite);
}

}  // namespace Lobby
